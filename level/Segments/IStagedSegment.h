#pragma once
// A segment with stages of its own (the dungeon's coin carts): the HUD marks its carts, not the
// level's segments.
namespace Sprocklet::Game {

class IStagedSegment {
public:
    virtual ~IStagedSegment() = default;
    // -1 until the first cart fills.
    virtual int CartIndex() const = 0;
    virtual int CartsCount() const = 0;
};

}  // namespace Sprocklet::Game
