#include "model/cooling.h"

#include <cmath>

namespace model {

double positionValue(int position, int divisor) {
    return static_cast<double>(static_cast<long double>(position) / divisor);
}

CoolingParameters parametersFromPositions(const SliderPositions& s) {
    CoolingParameters p;
    p.CoffeeTemp = positionValue(s.kaffeeschwarz, 1);
    p.MilkTemp = positionValue(s.Milchtemp, 1);
    p.RoomTemp = positionValue(s.Raumtemp, 1);
    p.MixTime = positionValue(s.Zeitpkt, TimeDivisor);
    p.MilkFraction = positionValue(s.milchanteil, FractionDivisor);
    p.CoolingCoeff = positionValue(s.koeff, FractionDivisor);
    p.ReadTime = positionValue(s.ScrollBar1, TimeDivisor);
    return p;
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
        r.readouts.CoolFirstTemp =
            static_cast<double>(room + std::exp(-k * (tr - tz)) * r.MixtureExcess);
    }
    return r;
}

} // namespace model
