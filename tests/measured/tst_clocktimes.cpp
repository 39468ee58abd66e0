// Time stamps in place of elapsed times: m:ss, times of day with and without AM/PM, dates with
// times in the spellings loggers and spreadsheets write, each to its exact seconds; plain numbers
// and invalid dates or times are no stamps; day and month told apart by value or by the caller's
// order; offsets from UTC compare right. Expected seconds since 1970 were taken from Python's
// calendar.timegm.
#include "model/measured/clocktimes.h"

#include <QString>
#include <QTest>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using model::measured::DateOrder;
using model::measured::parseTimeStamp;
using model::measured::StampKind;
using model::measured::TimeStamp;

// Lets the enumerations travel through the QVariant of a test table, for addColumn() and QFETCH.
// The macro has to stand outside every namespace, hence the full names.
Q_DECLARE_METATYPE(model::measured::StampKind)
Q_DECLARE_METATYPE(model::measured::DateOrder)

namespace {

// Hands the field to the parser as UTF-8 bytes, so a no-break space arrives as several bytes.
// Without an order given, the day comes first.
std::optional<TimeStamp> parsed(const QString& field, DateOrder order = DateOrder::DayFirst) {
    const std::string bytes = field.toStdString();
    return parseTimeStamp(bytes, order);
}

// Used in failure texts only. Rounding to six places here does not weaken the comparisons, which
// use the number itself.
QString describe(const std::optional<TimeStamp>& stamp) {
    if (!stamp)
        return QStringLiteral("no stamp");
    return QStringLiteral("kind %1, %2 s, %3")
        .arg(static_cast<int>(stamp->kind))
        .arg(stamp->seconds, 0, 'f', 6)
        .arg(stamp->dateOrderAmbiguous ? "ambiguous" : "unambiguous");
}

/// Seconds since 1970 of 2022-12-15 13:38:19, the stamp most rows below spell.
constexpr double December15 = 1671111499;

} // namespace

// Each test calls the parser with text and compares the result; nothing is kept between them.
// Where a table and its test form a pair, the slot ending in _data fills the rows.
class TstClockTimes : public QObject {
    Q_OBJECT

private:
    /// field read as exactly kind and seconds (compared exactly, not within a tolerance).
    static void checkStamp(const QString& field, DateOrder order, StampKind kind, double seconds,
                           bool ambiguous) {
        const auto stamp = parsed(field, order);
        // Has to come before the next check, which reads the stamp. A failure leaves only this
        // function, so a caller that goes on to use a stamp must test it again.
        QVERIFY2(stamp, qPrintable(field));
        QVERIFY2(stamp->kind == kind && stamp->seconds == seconds &&
                     stamp->dateOrderAmbiguous == ambiguous,
                 qPrintable(field + QStringLiteral(" read as ") + describe(stamp)));
    }

private slots:
    // Fields that are stamps, from plain m:ss up to dates with an offset. They are read with the
    // day first and must not be ambiguous.
    void accepted_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<StampKind>("kind");
        QTest::addColumn<double>("seconds");
        const auto MS = StampKind::MinutesSeconds, Clock = StampKind::Clock,
                   Date = StampKind::DateTime;
        // The field is also the name of its row, so a failure shows the text at once. fromUtf8()
        // is needed for the no-break spaces in some rows.
        const auto row = [](const char* field, StampKind kind, double seconds) {
            QTest::newRow(field) << QString::fromUtf8(field) << kind << seconds;
        };
        // Two numbers without AM, PM or Uhr are minutes and seconds, not hours and minutes.
        row("0:30", MS, 30);
        row("0:00", MS, 0);
        // 12 * 60 + 5.5 is 725.5. Point and comma both start the fraction.
        row("12:05.5", MS, 725.5);
        row("12:05,5", MS, 725.5);
        // The minutes may go beyond 59: 125 * 60 + 30 is 7530.
        row("125:30", MS, 7530);
        // Without a word after it this is 24 minutes, or 1440 s, and not the end of the day;
        // compare "24:00 Uhr" in midnightAndNoon_data().
        row("24:00", MS, 1440);
        row("59:59.25", MS, 3599.25);
        row(" 2:30\t", MS, 150);
        // Three numbers are a time of day: 13 * 3600 + 5 * 60 + 30 is 47130. The hour may have one
        // digit or two.
        row("13:05:30", Clock, 47130);
        row("13:05:30.25", Clock, 47130.25);
        row("13:05:30,25", Clock, 47130.25);
        row("07:05:30", Clock, 25530);
        row("7:05:30", Clock, 25530);
        row("1:05:30 PM", Clock, 47130);
        row("1:05:30PM", Clock, 47130);
        row("1:05:30 pm", Clock, 47130);
        row("1:05:30 p.m.", Clock, 47130);
        row("1:05:30\u202fPM", Clock, 47130); // narrow no-break space, as some systems write it
        // AM or PM turns two numbers into hours and minutes: 13 h 5 min is 47100 s. Read as m:ss
        // it would be 65 s.
        row("1:05 PM", Clock, 47100);
        // Uhr does the same as AM or PM but leaves the hour as it is.
        row("13:05 Uhr", Clock, 47100);
        // A no-break space around the field is dropped like a plain blank.
        row("\u00a013:05:30 ", Clock, 47130);
        // The same moment with each of the three separators a date may have.
        row("15-12-2022 13:38:19", Date, December15);
        row("15.12.2022 13:38:19", Date, December15);
        row("15/12/2022 13:38:19", Date, December15);
        // Without seconds the time is 19 s earlier than the constant, and the two-digit year 22 is
        // 2022.
        row("15.12.22 13:38", Date, December15 - 19);
        row("15.12.2022  13:38:19", Date, December15);
        row("15.12.2022 13:38:19.5", Date, December15 + 0.5);
        row("15.12.2022 1:38 PM", Date, December15 - 19);
        row("2022-12-15 13:38:19", Date, December15);
        row("2022-12-15T13:38:19", Date, December15);
        // The letters T and Z count in lower case too.
        row("2022-12-15t13:38:19z", Date, December15);
        row("2022/12/15 13:38:19", Date, December15);
        row("2022.12.15 13:38:19", Date, December15);
        row("2022-12-15T13:38:19.250Z", Date, December15 + 0.25);
        row("2022-12-15T13:38:19,250Z", Date, December15 + 0.25);
        // The offset is taken off to get UTC: 13:38:19 at +01:00 is 12:38:19 UTC, 3600 s less. The
        // next rows spell the same offset in other ways.
        row("2022-12-15T13:38:19+01:00", Date, December15 - 3600);
        row("2022-12-15T13:38:19+0100", Date, December15 - 3600);
        row("2022-12-15T13:38:19+01", Date, December15 - 3600);
        row("2022-12-15 13:38:19 +01:00", Date, December15 - 3600);
        // A negative offset adds: 5.5 h are 19800 s.
        row("2022-12-15T13:38:19-05:30", Date, December15 + 19800);
        row("2022-12-15 13:38:19 UTC", Date, December15);
        row("2022-12-15 13:38:19 UTC+01:00", Date, December15 - 3600);
        // Read with the day first like the other rows, but 15 can be no month, so the value
        // decides and the stamp is not ambiguous.
        row("12/15/2022 1:38:19 PM", Date, December15);
        // A date alone stands for its midnight, 49099 s before 13:38:19.
        row("15.12.2022", Date, 1671062400);
        row("2022-12-15", Date, 1671062400);
        row("1970-01-01 00:00:00", Date, 0);
        // Moments before 1970 are negative; the last second of 1969 is -1, so a negative number
        // must not be taken for a failure.
        row("31.12.1969 23:59:59", Date, -1);
        row("01.01.69", Date, -31536000);        // two-digit years from 69 are 19xx
        row("01.01.68 00:00", Date, 3092601600); // … up to 68 they are 20xx
        row("1600-01-01", Date, -11676096000);   // the Gregorian calendar before 1582
    }
    void accepted() {
        QFETCH(QString, field);
        QFETCH(StampKind, kind);
        QFETCH(double, seconds);
        checkStamp(field, DateOrder::DayFirst, kind, seconds, false);
    }

    // Near misses of the accepted spellings: a field that merely resembles a stamp must be left
    // alone, so that plain numbers stay numbers.
    void rejected_data() {
        QTest::addColumn<QString>("field");
        // Some limits these rows hold: seconds after m: need two digits and stay below 60; 24 is
        // an hour only with nothing but zeros after it; AM and PM go with the hours 1 to 12; a Z
        // needs a date; both separators of a date must be the same; an offset stays below 24 hours
        // and its minutes below 60; and the day must exist in its month, so 29.02.1900 is none.
        for (const char* field : {"",
                                  " ",
                                  "12.5",
                                  "1,5",
                                  "12",
                                  "-0:30",
                                  "+0:30",
                                  "1:2:3:4",
                                  "01:02:03:04",
                                  "ab:cd",
                                  "0x10:00",
                                  "0:5",
                                  "0:005",
                                  "0:60",
                                  "0:30.",
                                  "0:30.x",
                                  "0:30 s",
                                  "1:2",
                                  ":30",
                                  "12:",
                                  "1234567890:00",
                                  "13:60:00",
                                  "13:05:60",
                                  "13:5:30",
                                  "013:05:30",
                                  "25:00:00",
                                  "100:00:00",
                                  "24:00:01",
                                  "24:01:00",
                                  "24:00:00.5",
                                  "0:00:00 AM",
                                  "13:00:00 PM",
                                  "1:05.5 PM",
                                  "12:30 XM",
                                  "12:30 a.m",
                                  "12:30 Uhrzeit",
                                  "13:05:30Z",
                                  "15.12",
                                  "15.12.",
                                  "15.12.2022x",
                                  "15.12.2022T",
                                  "15.12.2022 13",
                                  "15.12.2022 13:38:19 PM",
                                  "15.12.2022 25:00",
                                  "15.12.2022 13:38.5",
                                  "15.13.2022",
                                  "32.12.2022",
                                  "31.04.2022",
                                  "29.02.2023",
                                  "29.02.1900",
                                  "00.12.2022",
                                  "15.00.2022",
                                  "15-12.2022",
                                  "15.12.202 13:00",
                                  "115.12.2022",
                                  "2022-123-15",
                                  "2022-12-155",
                                  "2022-12-15T13:38:19+1",
                                  "2022-12-15T13:38:19+24:00",
                                  "2022-12-15T13:38:19+01:60",
                                  "2022-12-15T13:38:19Zx",
                                  "2022-12-15 13:38:19 UT",
                                  "2022-12-15 13:38:19 UTCx",
                                  "2022-12-15 T13:38:19",
                                  "1.234.567",
                                  "1e3"}) {
            QTest::newRow(field) << QString::fromUtf8(field);
        }
    }
    void rejected() {
        QFETCH(QString, field);
        const auto stamp = parsed(field);
        // If a field is read after all, the text tells as what.
        QVERIFY2(!stamp, qPrintable(describe(stamp)));
    }

    /// Day and month: a value above 12 tells which is which whatever the order, and the stamp
    /// says which order it showed; else the order decides and the stamp says so, unless both are
    /// the same. Dates with the year first are always year, month, day.
    void dayAndMonth_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("ambiguous");
        QTest::addColumn<int>("shown"); // 0: none, else 1 + the DateOrder shown
        // Midnights of four days in 2022. This December15 hides the constant of the same name
        // above, which stands for 13:38:19 on that day.
        constexpr double May12 = 1652313600, December5 = 1670198400, May5 = 1651708800,
                         December15 = 1671062400;
        const auto Day = DateOrder::DayFirst, Month = DateOrder::MonthFirst;
        // The orders are moved up by one, so that an enumerator with the value 0 cannot be
        // mistaken for none.
        const int None = 0, DayShown = 1 + int(Day), MonthShown = 1 + int(Month);
        // The same text under both orders: 5 December with the day first, 12 May with the month
        // first. Both readings are possible, so both rows are ambiguous and show no order.
        QTest::newRow("05.12.2022 day first") << "05.12.2022" << Day << December5 << true << None;
        QTest::newRow("05.12.2022 month first") << "05.12.2022" << Month << May12 << true << None;
        QTest::newRow("12/05/2022 day first") << "12/05/2022" << Day << May12 << true << None;
        QTest::newRow("12/05/2022 month first")
            << "12/05/2022" << Month << December5 << true << None;
        // The order holds for two-digit years and times with PM too: 1:38 PM adds 13 h 38 min to
        // the midnight.
        QTest::newRow("5/12/22 1:38 PM month first")
            << "5/12/22 1:38 PM" << Month << May12 + 13 * 3600 + 38 * 60 << true << None;
        QTest::newRow("15.12.2022 day first")
            << "15.12.2022" << Day << December15 << false << DayShown;
        // 15 can only be the day, so the text overrules the order asked for and reports that it
        // showed the day first.
        QTest::newRow("15.12.2022 month first")
            << "15.12.2022" << Month << December15 << false << DayShown;
        QTest::newRow("12/15/2022 day first")
            << "12/15/2022" << Day << December15 << false << MonthShown;
        QTest::newRow("12/15/2022 13:00 month first")
            << "12/15/2022 13:00" << Month << December15 + 13 * 3600 << false << MonthShown;
        // Day and month are equal, so either order gives the same date: nothing is ambiguous, yet
        // nothing is shown about the order either.
        QTest::newRow("05.05.2022 day first") << "05.05.2022" << Day << May5 << false << None;
        QTest::newRow("05.05.2022 month first") << "05.05.2022" << Month << May5 << false << None;
        // With the year first, 05 is the month whatever order is asked for. Such a date says
        // nothing about how the others are written.
        QTest::newRow("2022-05-12 month first") << "2022-05-12" << Month << May12 << false << None;
        QTest::newRow("2022/12/15 month first")
            << "2022/12/15" << Month << December15 << false << None;
    }
    void dayAndMonth() {
        QFETCH(QString, field);
        QFETCH(DateOrder, order);
        QFETCH(double, seconds);
        QFETCH(bool, ambiguous);
        QFETCH(int, shown);
        checkStamp(field, order, StampKind::DateTime, seconds, ambiguous);
        // Parsed a second time because checkStamp() returns nothing. It is tested again, since a
        // failure in there does not end this function.
        const auto stamp = parsed(field, order);
        QVERIFY(stamp);
        // Maps the optional order to the numbers of the table: none is 0, otherwise the order plus
        // 1.
        QCOMPARE(stamp->dateOrderShown ? 1 + int(*stamp->dateOrderShown) : 0, shown);
    }

    /// Times without a date show no order of day and month.
    void timesShowNoDateOrder() {
        // One field each of m:ss, h:mm:ss and h:mm with PM.
        for (const char* field : {"0:30", "13:05:30", "1:05 PM"}) {
            const auto stamp = parsed(QString::fromUtf8(field));
            QVERIFY2(stamp && !stamp->dateOrderShown && !stamp->dateOrderAmbiguous, field);
        }
    }

    /// Every day from 1600 to 2400, written day first and year first, is one day after the one
    /// before, with 1970-01-01 at 0; the day after the last of each month is no date. This holds
    /// the leap years (1700, 1800, 1900, 2100, 2200, 2300 are none; 1600, 2000, 2400 are).
    void everyDayOfFourCenturies() {
        // Days since 1970, counted by the test alone and raised by one per valid date. Times 86400
        // it is -11676096000, the number accepted_data() has for 1600-01-01.
        std::int64_t expectedDay = -135140; // 1600-01-01, from calendar.timegm
        int leapDays = 0;
        for (int year = 1600; year <= 2400; ++year) {
            // The test has its own leap year rule, so the parser is not measured against itself.
            const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
            const std::vector<int> lengths{31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30,
                                           31};
            for (int month = 1; month <= 12; ++month) {
                // Goes one day past the end of the month, to dates such as 32.01. or, in a common
                // year, 29.02., which must be refused.
                for (int day = 1; day <= lengths[month - 1] + 1; ++day) {
                    const QString german = QString::asprintf("%02d.%02d.%04d", day, month, year);
                    const QString iso = QString::asprintf("%04d-%02d-%02d", year, month, day);
                    // Most days up to the 12th could be read either way; the default of parsed()
                    // puts the day first, as the German text is written.
                    const auto fromGerman = parsed(german), fromIso = parsed(iso);
                    if (day > lengths[month - 1]) {
                        QVERIFY2(!fromGerman && !fromIso, qPrintable(german));
                        // Skips the counting below: a date that does not exist must not move the
                        // expected day.
                        continue;
                    }
                    // Adds 1 for a 29 February and 0 for other days.
                    leapDays += day == 29 && month == 2;
                    // Exact in a double, as the largest value here is about 1.4e10 and whole
                    // numbers are exact up to 2^53. That is why == can be used below.
                    const double seconds = static_cast<double>(expectedDay) * 86400;
                    QVERIFY2(fromGerman && fromGerman->seconds == seconds,
                             qPrintable(german + QStringLiteral(": ") + describe(fromGerman)));
                    QVERIFY2(fromIso && fromIso->seconds == seconds,
                             qPrintable(iso + QStringLiteral(": ") + describe(fromIso)));
                    ++expectedDay;
                }
            }
        }
        // From -135140 to 157420 are 292560 days, which is 801 years of 365 days and 195 leap
        // days.
        QCOMPARE(expectedDay, std::int64_t{157420}); // 2401-01-01, from calendar.timegm
        QCOMPARE(leapDays, 195);                     // 201 multiples of 4, less 6 centuries
    }

    /// Stamps with different offsets come out in the order of the moments they stand for, and
    /// one moment written with three offsets is one number.
    void offsetsCompareRight() {
        // The order of the texts differs from that of the moments: sorted as text, the first entry
        // would come after the second.
        const std::vector<QString> chronological{
            "2022-12-16T00:30:00+01:00", // 23:30 UTC on the 15th
            "2022-12-15T23:45:00Z",      // 23:45
            "2022-12-15T19:00:00-05:00", // 00:00 UTC on the 16th
            "2022-12-16T01:15:00+01:00", // 00:15
            "2022-12-16T00:30:00Z",      // 00:30
        };
        // Comparing neighbours is enough, since each being earlier than the next puts the whole
        // list in order.
        for (std::size_t i = 0; i + 1 < chronological.size(); ++i) {
            const auto earlier = parsed(chronological[i]), later = parsed(chronological[i + 1]);
            QVERIFY(earlier && later);
            QVERIFY2(earlier->seconds < later->seconds,
                     qPrintable(chronological[i] + QStringLiteral(" not before ") +
                                chronological[i + 1]));
        }
        const auto berlin = parsed("2022-12-15T13:38:19+01:00");
        const auto utc = parsed("2022-12-15T12:38:19Z");
        // A negative offset with half an hour: 09:08:19 plus 3 h 30 min is 12:38:19 UTC, the same
        // as the other two.
        const auto newfoundland = parsed("2022-12-15 09:08:19 -03:30");
        QVERIFY(berlin && utc && newfoundland);
        QCOMPARE(berlin->seconds, December15 - 3600);
        // Compared with == because QCOMPARE lets doubles differ slightly, and at numbers this
        // large that would let small errors pass.
        QVERIFY(berlin->seconds == utc->seconds && utc->seconds == newfoundland->seconds);
    }

    /// Midnight and noon with AM and PM, the end of the day as 24:00, a date's midnight.
    void midnightAndNoon_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<StampKind>("kind");
        QTest::addColumn<double>("seconds");
        const auto Clock = StampKind::Clock, Date = StampKind::DateTime;
        QTest::newRow("0:00:00") << "0:00:00" << Clock << 0.0;
        // With AM and PM the hour 12 counts as 0: 12 AM is hour 0, and PM adds 12 hours, which
        // makes 12 PM noon. 12:59:59 AM is thus 3599 s, one second before 1 AM.
        QTest::newRow("12:00:00 AM is midnight") << "12:00:00 AM" << Clock << 0.0;
        QTest::newRow("12:59:59 AM") << "12:59:59 AM" << Clock << 3599.0;
        QTest::newRow("1:00:00 AM") << "1:00:00 AM" << Clock << 3600.0;
        QTest::newRow("11:59:59 AM") << "11:59:59 AM" << Clock << 43199.0;
        QTest::newRow("12:00:00 PM is noon") << "12:00:00 PM" << Clock << 43200.0;
        QTest::newRow("12:00 PM") << "12:00 PM" << Clock << 43200.0;
        QTest::newRow("11:59:59 PM") << "11:59:59 PM" << Clock << 86399.0;
        QTest::newRow("23:59:59.75") << "23:59:59.75" << Clock << 86399.75;
        // The end of the day is 86400 and not 0, so it stays later than the 23:59:59.75 above.
        QTest::newRow("24:00:00 ends the day") << "24:00:00" << Clock << 86400.0;
        // Here Uhr makes 24 the hour; without it the same text is 24 minutes.
        QTest::newRow("24:00 Uhr ends the day") << "24:00 Uhr" << Clock << 86400.0;
        // The midnight of 15 December plus 86400 s. The two rows after it spell the same moment in
        // other ways and expect the same number.
        QTest::newRow("date at 24:00 is the next day's midnight")
            << "15.12.2022 24:00" << Date << 1671148800.0;
        QTest::newRow("next day at 00:00") << "16.12.2022 00:00" << Date << 1671148800.0;
        QTest::newRow("date at 12:00 AM") << "12/16/2022 12:00 AM" << Date << 1671148800.0;
        // 12:30 PM is 12.5 h after midnight, so 45000 s more than the row before. The 16 shows
        // that the month comes first, though the test asks for the day first.
        QTest::newRow("date at 12:30 PM") << "12/16/2022 12:30 PM" << Date << 1671193800.0;
        QTest::newRow("leap day 2024") << "29.02.2024" << Date << 1709164800.0;
        // 2000 is a leap year though it is divisible by 100, because 400 divides it.
        QTest::newRow("leap day 2000 at noon") << "2000-02-29 12:00" << Date << 951825600.0;
    }
    void midnightAndNoon() {
        QFETCH(QString, field);
        QFETCH(StampKind, kind);
        QFETCH(double, seconds);
        // No row here may be ambiguous: the times have no date, and the dates have the year first
        // or a day above 12.
        checkStamp(field, DateOrder::DayFirst, kind, seconds, false);
    }
};

// Runs without an application object: parsing text needs no event loop.
QTEST_APPLESS_MAIN(TstClockTimes)
#include "tst_clocktimes.moc"
