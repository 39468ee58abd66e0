// The cooling model: slider positions, model quantities, the two laws and the readouts.
//
// Stored quantities are doubles; every formula is evaluated in long double (the x87 80-bit
// format, 64-bit mantissa) and only its stored result is rounded to double.
#pragma once

#include "model/translatable.h"

#include <array>
#include <cstddef>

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

/// Divisors from slider position to model value.
inline constexpr int TimeDivisor = 10;        ///< positions in tenths of a minute
inline constexpr int FractionDivisor = 10000; ///< milk share and coefficient in 1/10000

/// The catalogue's context of the quantities' names and settings words, which the value table,
/// the caption and the settings line use.
inline constexpr char WordingContext[] = "model::Wording";
/// The catalogue's context of the units a screen reader speaks (kept where the window's slider
/// table first put them).
inline constexpr char SpokenUnitContext[] = "ui::Sliders";

/// The object names of the window's controls for one quantity.
struct ControlNames {
    const char* slider;
    const char* box;
    const char* label;
};

/// One model quantity: how its slider position becomes the model's value and the number its box
/// shows, and the words that name it. Everything else about a quantity (the value table's
/// columns, the box texts, the window's sliders, the reset, the presentation layout, the reader's
/// settings columns) is derived from its row in Quantities.
struct QuantityScale {
    int SliderPositions::*position;       ///< the field that holds the slider position
    double CoolingParameters::*parameter; ///< the field that holds the model's value
    int min;
    int max;
    int start;       ///< start position, restored by the reset
    int singleStep;  ///< arrow keys and arrow buttons
    int largeChange; ///< Page Up, Page Down and clicks in the track
    int divisor;     ///< value = position / divisor
    int boxFactor;   ///< the box shows value · boxFactor (the milk share in percent) …
    int boxSign;     ///< … times this sign (the coefficient as the factor in the exponent)

    /// False for the reading time, which is no setting of the model but the moment its readouts
    /// are taken: the value table gives it a row each, not a constant column.
    bool setting = true;
    /// German name, as the window's label has it and the value table's column header writes it.
    const char* name;
    /// German word for the settings line under a picture, short enough for one line.
    const char* settingsWord;
    /// Unit of the box's number, as the labels and the value table write it; no word to translate.
    const char* unit;
    /// The unit a screen reader speaks after a value other than 1 …
    CatalogueText spokenUnit;
    /// … and after the value 1.
    CatalogueText spokenUnitSingular;
    /// The window's slider, box and label for the quantity.
    ControlNames controls;
    /// Place in the order in which "Reset - Startwerte" moves the sliders back, 0 first.
    int resetRank;

    /// The slider position within its range that is nearest to a value in box units.
    int positionOf(long double boxValue) const;
    /// The value the box shows for a slider position, in extended precision.
    long double boxValue(int sliderPosition) const;
    /// The value the box shows for the model's value, in extended precision.
    long double boxValueOf(double modelValue) const;
};

/// The seven quantities, in the order of the positions' fields; a new quantity is a new row here
/// (with its field in SliderPositions and CoolingParameters, and its control in the form).
inline constexpr std::array Quantities{
    QuantityScale{
        .position = &SliderPositions::coffeeTemp,
        .parameter = &CoolingParameters::CoffeeTemp,
        .min = 50,
        .max = 100,
        .start = 100,
        .singleStep = 1,
        .largeChange = 1,
        .divisor = 1,
        .boxFactor = 1,
        .boxSign = 1,
        .name = BRAUNTRUNK_TR_NOOP("model::Wording", "Start-Temperatur Kaffee (schwarz)"),
        .settingsWord = BRAUNTRUNK_TR_NOOP("model::Wording", "Kaffee"),
        .unit = "\u00b0C",
        .spokenUnit = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Grad Celsius", "other values"),
        .spokenUnitSingular = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Grad Celsius", "the value 1"),
        .controls = {"kaffeeschwarz", "Edit1", "Label1"},
        .resetRank = 1,
    },
    QuantityScale{
        .position = &SliderPositions::milkTemp,
        .parameter = &CoolingParameters::MilkTemp,
        .min = 0,
        .max = 100,
        .start = 4,
        .singleStep = 1,
        .largeChange = 1,
        .divisor = 1,
        .boxFactor = 1,
        .boxSign = 1,
        .name = BRAUNTRUNK_TR_NOOP("model::Wording", "Milchtemperatur"),
        .settingsWord = BRAUNTRUNK_TR_NOOP("model::Wording", "Milch"),
        .unit = "\u00b0C",
        .spokenUnit = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Grad Celsius", "other values"),
        .spokenUnitSingular = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Grad Celsius", "the value 1"),
        .controls = {"Milchtemp", "Edit2", "Label6"},
        .resetRank = 2,
    },
    QuantityScale{
        .position = &SliderPositions::roomTemp,
        .parameter = &CoolingParameters::RoomTemp,
        .min = 0,
        .max = 40,
        .start = 22,
        .singleStep = 1,
        .largeChange = 1,
        .divisor = 1,
        .boxFactor = 1,
        .boxSign = 1,
        .name = BRAUNTRUNK_TR_NOOP("model::Wording", "Raumtemperatur"),
        .settingsWord = BRAUNTRUNK_TR_NOOP("model::Wording", "Raumtemperatur"),
        .unit = "\u00b0C",
        .spokenUnit = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Grad Celsius", "other values"),
        .spokenUnitSingular = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Grad Celsius", "the value 1"),
        .controls = {"Raumtemp", "Edit3", "Label4"},
        .resetRank = 0,
    },
    QuantityScale{
        .position = &SliderPositions::mixTime,
        .parameter = &CoolingParameters::MixTime,
        .min = 0,
        .max = 400,
        .start = 50,
        .singleStep = 1,
        .largeChange = 10,
        .divisor = TimeDivisor,
        .boxFactor = 1,
        .boxSign = 1,
        .name = BRAUNTRUNK_TR_NOOP("model::Wording", "Zeitpunkt der Mischung"),
        .settingsWord = BRAUNTRUNK_TR_NOOP("model::Wording", "Mischung nach"),
        .unit = "min",
        .spokenUnit = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Minuten", "other values"),
        .spokenUnitSingular = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Minute", "the value 1"),
        .controls = {"Zeitpkt", "Edit4", "Label2"},
        .resetRank = 5,
    },
    QuantityScale{
        .position = &SliderPositions::milkFraction,
        .parameter = &CoolingParameters::MilkFraction,
        .min = 0,
        .max = 8000,
        .start = 3333,
        .singleStep = 1,
        .largeChange = 100,
        .divisor = FractionDivisor,
        .boxFactor = 100,
        .boxSign = 1,
        .name = BRAUNTRUNK_TR_NOOP("model::Wording", "Milchanteil"),
        .settingsWord = BRAUNTRUNK_TR_NOOP("model::Wording", "Milchanteil"),
        .unit = "%",
        .spokenUnit = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Prozent", "other values"),
        .spokenUnitSingular = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Prozent", "the value 1"),
        .controls = {"milchanteil", "Edit5", "Label5"},
        .resetRank = 4,
    },
    QuantityScale{
        .position = &SliderPositions::coolingCoeff,
        .parameter = &CoolingParameters::CoolingCoeff,
        .min = 200,
        .max = 9000,
        .start = 939,
        .singleStep = 1,
        .largeChange = 10,
        .divisor = FractionDivisor,
        .boxFactor = 1,
        .boxSign = -1,
        .name = BRAUNTRUNK_TR_NOOP("model::Wording", "Abkühlungskoeffizient"),
        .settingsWord = BRAUNTRUNK_TR_NOOP("model::Wording", "Abkühlungskoeffizient"),
        .unit = "1/min",
        .spokenUnit = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "pro Minute", "other values"),
        .spokenUnitSingular = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "pro Minute", "the value 1"),
        .controls = {"koeff", "Edit6", "Label3"},
        .resetRank = 3,
    },
    QuantityScale{
        .position = &SliderPositions::readTime,
        .parameter = &CoolingParameters::ReadTime,
        .min = 0,
        .max = 400,
        .start = 50,
        .singleStep = 1,
        .largeChange = 10,
        .divisor = TimeDivisor,
        .boxFactor = 1,
        .boxSign = 1,
        .setting = false,
        .name = BRAUNTRUNK_TR_NOOP("model::Wording", "Ablesezeitpunkt"),
        .settingsWord = BRAUNTRUNK_TR_NOOP("model::Wording", "Ablesezeitpunkt"),
        .unit = "min",
        .spokenUnit = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Minuten", "other values"),
        .spokenUnitSingular = BRAUNTRUNK_TR_NOOP3("ui::Sliders", "Minute", "the value 1"),
        .controls = {"ScrollBar1", "Edit7", "Label7"},
        .resetRank = 6,
    },
};

/// The quantities by name, each a row of Quantities.
inline constexpr const QuantityScale& CoffeeTempScale = Quantities[0];
inline constexpr const QuantityScale& MilkTempScale = Quantities[1];
inline constexpr const QuantityScale& RoomTempScale = Quantities[2];
inline constexpr const QuantityScale& MixTimeScale = Quantities[3];
inline constexpr const QuantityScale& MilkFractionScale = Quantities[4];
inline constexpr const QuantityScale& CoolingCoeffScale = Quantities[5];
inline constexpr const QuantityScale& ReadTimeScale = Quantities[6];

/// How many of the quantities are settings of the model: all but the reading time.
inline constexpr std::size_t ParameterCount = [] {
    std::size_t count = 0;
    for (const QuantityScale& q : Quantities)
        count += q.setting ? 1 : 0;
    return count;
}();

/// The rows of Quantities in the order of the reset, as indices.
inline constexpr std::array<std::size_t, Quantities.size()> ResetOrder = [] {
    std::array<std::size_t, Quantities.size()> order{};
    for (std::size_t i = 0; i < Quantities.size(); ++i)
        order[static_cast<std::size_t>(Quantities[i].resetRank)] = i;
    return order;
}();

/// True when the rows are laid out as everything derived from them expects: each position field
/// and each parameter field named once, the start positions within the ranges, the settings
/// before the reading time, the reading time last, and the reset ranks a permutation.
constexpr bool quantitiesAgree() {
    std::array<bool, Quantities.size()> ranked{};
    for (std::size_t i = 0; i < Quantities.size(); ++i) {
        const QuantityScale& q = Quantities[i];
        if (q.min > q.start || q.start > q.max)
            return false;
        if (q.setting != (i < ParameterCount))
            return false;
        if (q.resetRank < 0 || q.resetRank >= static_cast<int>(Quantities.size()) ||
            ranked[static_cast<std::size_t>(q.resetRank)])
            return false;
        ranked[static_cast<std::size_t>(q.resetRank)] = true;
        for (std::size_t j = 0; j < i; ++j) {
            if (Quantities[j].position == q.position || Quantities[j].parameter == q.parameter)
                return false;
        }
    }
    return Quantities.back().position == &SliderPositions::readTime &&
           sizeof(SliderPositions) == Quantities.size() * sizeof(int) &&
           sizeof(CoolingParameters) == Quantities.size() * sizeof(double);
}
static_assert(quantitiesAgree(), "the rows of Quantities must fit SliderPositions and each other");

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
