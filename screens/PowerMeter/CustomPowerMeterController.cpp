/*
 * Registers the controller over the kit's, adding no fields.
 */
#include "screens/PowerMeter/CustomPowerMeterController.h"

ENGINE_REGISTER_TYPE(CustomPowerMeterController) {
    r.Name("CustomPowerMeterController").Base<Modules::UiKit::PowerMeter::PowerMeterController>().Constructor<>();
}
