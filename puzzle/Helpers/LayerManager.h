/*
 * Offers layer names as constants, and their numbers and masks through static getters. Every
 * getter reads one private table, and the first call to any of them fills all of it.
 */
#pragma once
// The physics layers the game uses, by name; each number is looked up once, on first use.
namespace HelperClasses {

class LayerManager {
public:
    // These strings are the lookup keys and must match the engine's layer names exactly.
    static constexpr const char* Default = "Default";
    static constexpr const char* Ui = "UI";
    static constexpr const char* LateGeometry = "LateGeometry";
    static constexpr const char* HoseMovement = "HoseMovement";
    static constexpr const char* ValveMovement = "ValveMovement";
    static constexpr const char* PinMovement = "PinMovement";
    static constexpr const char* HoseCollider = "HoseCollider";
    // The one name here whose wording differs from its constant.
    static constexpr const char* MudPhysics = "Physics_Mud";
    static constexpr const char* MudBorder = "MudBorder";
    static constexpr const char* Water = "Water";
    static constexpr const char* Sand = "Sand";

    // The getters return layer numbers, for calls that take a single layer.
    static int DefaultLayer() { return Table().defaultLayer; }
    static int UiLayer() { return Table().uiLayer; }
    static int LateGeometryLayer() { return Table().lateGeometryLayer; }
    static int HoseMovementLayer() { return Table().hoseMovementLayer; }
    static int ValveMovementLayer() { return Table().valveMovementLayer; }
    static int PinMovementLayer() { return Table().pinMovementLayer; }
    static int HoseColliderLayer() { return Table().hoseColliderLayer; }
    static int MudPhysicsLayer() { return Table().mudPhysicsLayer; }
    static int MudBorderLayer() { return Table().mudBorderLayer; }
    static int WaterLayer() { return Table().waterLayer; }
    static int SandLayer() { return Table().sandLayer; }

    // Masks are for calls that take a set of layers; a layer number and a mask are both int, so
    // the compiler will not catch a mix-up.
    static int MudPhysicsLayerMask() { return Table().mudPhysicsLayerMask; }
    static int MudBorderLayerMask() { return Table().mudBorderLayerMask; }
    // The pin's free test.
    static int PinsLayerMask() { return Table().pinsLayerMask; }

private:
    // The fields have no initial values, so the constructor must assign each one. A new layer
    // needs a name constant, a field, an assignment there and a getter.
    struct Layers {
        Layers();
        int defaultLayer, uiLayer, lateGeometryLayer, hoseMovementLayer, valveMovementLayer, pinMovementLayer,
            hoseColliderLayer, mudPhysicsLayer, mudBorderLayer, waterLayer, sandLayer;
        int mudPhysicsLayerMask, mudBorderLayerMask, pinsLayerMask;
    };
    static const Layers& Table();
};

}  // namespace HelperClasses
