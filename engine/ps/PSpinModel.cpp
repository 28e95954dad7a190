#include "engine/ps/PSpinModel.h"

namespace irr
{
namespace ps
{

PSpinModel::PSpinModel()
{
    registerPParameter(SpinTime, "SpinTime");
    registerPParameter(SpinVariation, "SpinVariation");
    registerPParameter(SpinPhase, "SpinPhase");
    registerPParameter(SpinPhaseVariation, "SpinPhaseVariation");
    registerPParameter(SpinAxis, "SpinAxis");
}

} // namespace ps
} // namespace irr
