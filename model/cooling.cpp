/*
 * Turns slider positions into model values, and those into the temperatures at the reading time.
 * Each row of Quantities supplies the divisor, and the resulting parameters feed the cooling law
 * and the mixing rule in computeReadouts. The box conversions stand beside that path: positionOf
 * undoes boxValue. No state is kept between calls.
 */
#include "model/cooling.h"

#include <cmath>

namespace model {

double positionValue(int position, int divisor) {
    // The cast comes before the division, which would otherwise be an integer one: 939 / 10000
    // would give 0.
    return static_cast<double>(static_cast<long double>(position) / divisor);
}

CoolingParameters parametersFromPositions(const SliderPositions& s) {
    CoolingParameters p;
    for (const QuantityScale& q : Quantities)
        p.*q.parameter = positionValue(s.*q.position, q.divisor);
    return p;
}

long double QuantityScale::boxValueOf(double modelValue) const {
    return static_cast<long double>(modelValue) * boxFactor * boxSign;
}

long double QuantityScale::boxValue(int sliderPosition) const {
    return boxValueOf(positionValue(sliderPosition, divisor));
}

int QuantityScale::positionOf(long double value) const {
    // The sign is 1 or -1, so multiplying by it also undoes it: a coefficient box of -0.0939 gives
    // 939, a milk share of 33.33 gives 3333.
    const long double nearest = value * boxSign * divisor / boxFactor;
    if (!(nearest > min)) // also NaN
        return min;
    // Both limits are handled before rounding, so infinite or huge values never reach llround.
    if (nearest >= max)
        return max;
    return static_cast<int>(std::llround(nearest));
}

long double coolingLaw(long double roomTemp, long double startTemp, long double coeff,
                       long double minutes) {
    return roomTemp + std::exp(-coeff * minutes) * (startTemp - roomTemp);
}

long double mixingRule(long double coffeeTemp, long double milkTemp, long double milkFraction) {
    return (1.0L - milkFraction) * coffeeTemp + milkFraction * milkTemp;
}

double mixtureExcess(const CoolingParameters& p, long double blackTempAtMixing) {
    return static_cast<double>(mixingRule(blackTempAtMixing, p.MilkTemp, p.MilkFraction) -
                               p.RoomTemp);
}

ReadoutResult computeReadouts(const CoolingParameters& p) {
    const long double tr = p.ReadTime;
    const long double tz = p.MixTime;
    const long double room = p.RoomTemp;
    const long double coffee = p.CoffeeTemp;
    const long double k = p.CoolingCoeff;

    ReadoutResult r;
    const long double g = std::exp(-k * tr);
    r.readouts.BlackTemp = static_cast<double>(room + g * (coffee - room));
    r.readouts.MixFirstTemp =
        static_cast<double>(room + g * (mixingRule(coffee, p.MilkTemp, p.MilkFraction) - room));

    // A reading time equal to the mixing time counts as already mixed.
    if (tz - 0.001L > tr) {
        r.readouts.CoolFirstTemp = static_cast<double>(coolingLaw(room, coffee, k, tr));
    } else {
        r.mixed = true;
        r.MixtureExcess = mixtureExcess(p, coolingLaw(room, coffee, k, tz));
        // Cooling goes on from the excess as rounded to double, so the readout matches the
        // returned MixtureExcess.
        r.readouts.CoolFirstTemp =
            static_cast<double>(room + std::exp(-k * (tr - tz)) * r.MixtureExcess);
    }
    return r;
}

} // namespace model
