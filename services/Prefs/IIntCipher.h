#pragma once
// Encodes the stored currency balances.
#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Services {

class IIntCipher {
public:
    virtual ~IIntCipher() = default;
    virtual int Encrypt(int source) const = 0;
    virtual int Decrypt(int encrypted) const = 0;
};

// The pass-through cipher: stored balances are plain ints.
class DummyIntCipher final : public IIntCipher {
public:
    int Encrypt(int source) const override { return source; }
    int Decrypt(int encrypted) const override { return encrypted; }
};

// Key material kept for a real cipher; nothing reads it.
struct CipherKeys {
    static constexpr unsigned char Money[10] = {0x3a, 0x91, 0x5c, 0x07, 0xe2, 0x48, 0xb6, 0x1f, 0x7d, 0xc4};
};

ENGINE_REGISTER_TYPE_INLINE(IIntCipher) {
    r.Name("Vexo.Services.IIntCipher").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(DummyIntCipher) {
    r.Name("Vexo.Services.DummyIntCipher").Interface<IIntCipher>();
}

}  // namespace Vexo::Services
