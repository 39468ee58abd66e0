// The cooling model: slider positions, model quantities, the two laws and the readouts.
//
// Stored quantities are doubles; every formula is evaluated in long double (the x87 80-bit
// format, 64-bit mantissa) and only its stored result is rounded to double.
#pragma once

#include <array>

namespace model {

/// Integer positions of the seven sliders, one per model quantity: everything the curves and the
/// readouts depend on. Default-constructed, the start positions (each QuantityScale's start).
struct SliderPositions {
    int coffeeTemp = 100;    ///< start temperature of the black coffee, °C (50 … 100)
    int milkTemp = 4;        ///< milk temperature, °C (0 … 100)
    int roomTemp = 22;       ///< room temperature, °C (0 … 40)
    int mixTime = 50;        ///< mixing time, tenths of a minute (0 … 400)
    int milkFraction = 3333; ///< milk share, 1/10000 (0 … 8000)
    int coolingCoeff = 939;  ///< cooling coefficient, 1/10000 per minute (200 … 9000)
    int readTime = 50;       ///< reading time, tenths of a minute (0 … 400)

    friend bool operator==(const SliderPositions&, const SliderPositions&) = default;
};

/// Divisors from slider position to model value.
inline constexpr int TimeDivisor = 10;        ///< positions in tenths of a minute
inline constexpr int FractionDivisor = 10000; ///< milk share and coefficient in 1/10000

/// How one slider position becomes a model quantity, and the number its box shows.
struct QuantityScale {
    int SliderPositions::*position; ///< the field that holds the slider position
    int min;
    int max;
    int start;       ///< start position, restored by the reset
    int singleStep;  ///< arrow keys and arrow buttons
    int largeChange; ///< Page Up, Page Down and clicks in the track
    int divisor;     ///< value = position / divisor
    int boxFactor;   ///< the box shows value · boxFactor (the milk share in percent) …
    int boxSign;     ///< … times this sign (the coefficient as the factor in the exponent)

    /// The slider position within its range that is nearest to a value in box units.
    int positionOf(long double boxValue) const;
    /// The value the box shows for a slider position, in extended precision.
    long double boxValue(int sliderPosition) const;
};

/// The seven quantities, in the order of the positions' fields.
inline constexpr QuantityScale CoffeeTempScale{
    &SliderPositions::coffeeTemp, 50, 100, 100, 1, 1, 1, 1, 1};
inline constexpr QuantityScale MilkTempScale{&SliderPositions::milkTemp, 0, 100, 4, 1, 1, 1, 1, 1};
inline constexpr QuantityScale RoomTempScale{&SliderPositions::roomTemp, 0, 40, 22, 1, 1, 1, 1, 1};
inline constexpr QuantityScale MixTimeScale{
    &SliderPositions::mixTime, 0, 400, 50, 1, 10, TimeDivisor, 1, 1};
inline constexpr QuantityScale MilkFractionScale{
    &SliderPositions::milkFraction, 0, 8000, 3333, 1, 100, FractionDivisor, 100, 1};
inline constexpr QuantityScale CoolingCoeffScale{
    &SliderPositions::coolingCoeff, 200, 9000, 939, 1, 10, FractionDivisor, 1, -1};
inline constexpr QuantityScale ReadTimeScale{
    &SliderPositions::readTime, 0, 400, 50, 1, 10, TimeDivisor, 1, 1};

/// All seven, in the order of the positions' fields.
inline constexpr std::array<QuantityScale, 7> Quantities{
    CoffeeTempScale,   MilkTempScale,     RoomTempScale, MixTimeScale,
    MilkFractionScale, CoolingCoeffScale, ReadTimeScale};

/// True when the default positions are the quantities' start positions, so that the two can
/// never disagree.
constexpr bool startPositionsAgree() {
    for (const QuantityScale& q : Quantities) {
        if (SliderPositions{}.*q.position != q.start)
            return false;
    }
    return true;
}
static_assert(startPositionsAgree(), "SliderPositions{} must hold every quantity's start");

/// The seven model inputs.
struct CoolingParameters {
    double CoffeeTemp = 0;   ///< Tk, °C
    double MilkTemp = 0;     ///< Tm, °C
    double RoomTemp = 0;     ///< Tr, °C
    double MixTime = 0;      ///< tz, min: when the milk goes in, in the cool-first scenario
    double MilkFraction = 0; ///< m, share of milk in the mixture (0 … 0.8)
    double CoolingCoeff = 0; ///< k, 1/min (0.02 … 0.9)
    double ReadTime = 0;     ///< tr, min: when the readouts are taken
};

/// The three temperatures at the reading time, °C.
struct Readouts {
    double BlackTemp = 0;     ///< black coffee left to cool
    double MixFirstTemp = 0;  ///< milk poured in at minute 0, then cooled
    double CoolFirstTemp = 0; ///< cooled until MixTime, then milk poured in, then cooled on
};

/// position / divisor, divided in extended precision and stored as double.
double positionValue(int position, int divisor);

/// All seven quantities from the slider positions.
CoolingParameters parametersFromPositions(const SliderPositions& positions);

/// Newton's law of cooling: Tr + e^(−k·t) · (T0 − Tr).
long double coolingLaw(long double roomTemp, long double startTemp, long double coeff,
                       long double minutes);

/// Linear mixing rule: (1 − m) · Tc + m · Tm.
long double mixingRule(long double coffeeTemp, long double milkTemp, long double milkFraction);

/// Mixture temperature minus room temperature at the moment of mixing, stored as double:
/// (1 − m) · Tb + m · Tm − Tr for a black coffee at Tb.
double mixtureExcess(const CoolingParameters& p, long double blackTempAtMixing);

/// Result of the readout computation.
struct ReadoutResult {
    Readouts readouts;
    bool mixed = false;       ///< the milk is in at the reading time
    double MixtureExcess = 0; ///< set only when mixed
};

/// The readouts at p.ReadTime. The reading time counts as mixed unless
/// MixTime − 0.001 > ReadTime; the black coffee's temperature at the mixing time comes from
/// the cooling law (not from a sampled curve).
ReadoutResult computeReadouts(const CoolingParameters& p);

} // namespace model
