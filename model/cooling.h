// The cooling model: slider positions, model quantities, the two laws and the readouts.
//
// Stored quantities are doubles; every formula is evaluated in long double (the x87 80-bit
// format, 64-bit mantissa) and only its stored result is rounded to double.
#pragma once

namespace model {

/// Integer positions of the seven sliders; the slider positions are the program's only state.
struct SliderPositions {
    int kaffeeschwarz = 100; ///< start temperature of the black coffee, °C (50 … 100)
    int Milchtemp = 4;       ///< milk temperature, °C (0 … 100)
    int Raumtemp = 22;       ///< room temperature, °C (0 … 40)
    int Zeitpkt = 50;        ///< mixing time, tenths of a minute (0 … 400)
    int milchanteil = 3333;  ///< milk share, 1/10000 (0 … 8000)
    int koeff = 939;         ///< cooling coefficient, 1/10000 per minute (200 … 9000)
    int ScrollBar1 = 50;     ///< reading time, tenths of a minute (0 … 400)

    friend bool operator==(const SliderPositions&, const SliderPositions&) = default;
};

/// Range, start position and page step of one slider.
struct SliderRange {
    int min;
    int max;
    int start;
    int largeChange;
};

inline constexpr SliderRange CoffeeTempRange{50, 100, 100, 1};
inline constexpr SliderRange MilkTempRange{0, 100, 4, 1};
inline constexpr SliderRange RoomTempRange{0, 40, 22, 1};
inline constexpr SliderRange MixTimeRange{0, 400, 50, 10};
inline constexpr SliderRange MilkFractionRange{0, 8000, 3333, 100};
inline constexpr SliderRange CoolingCoeffRange{200, 9000, 939, 10};
inline constexpr SliderRange ReadTimeRange{0, 400, 50, 10};

/// Divisors from slider position to model value.
inline constexpr int TimeDivisor = 10;        ///< positions in tenths of a minute
inline constexpr int FractionDivisor = 10000; ///< milk share and coefficient in 1/10000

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
