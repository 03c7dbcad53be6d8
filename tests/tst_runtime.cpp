// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "experiment/trialrun.h"
#include "recordingform.h"
#include "runtime/randomsource.h"
#include "runtime/textconversion.h"
#include "runtime/textformat.h"

#include <QLocale>
#include <QTest>

#include <cmath>

using namespace velkaro;
using namespace Qt::StringLiterals;

// Lets the error type be a column of a test table. The macro has to stand outside any namespace
// and ahead of its use in the data functions.
Q_DECLARE_METATYPE(velkaro::ConversionError)

class TestRuntime : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot after each test function and data row, even a failed one, so the
    // German default set by the locale test cannot leak into later tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void acceptedTrialCounts_data();
    void acceptedTrialCounts();
    void refusedTrialCounts_data();
    void refusedTrialCounts();
    void errorMessageNamesTextAndRange_data();
    void errorMessageNamesTextAndRange();
    void conversionReportsThroughTheForm();

    void int16AsText_data();
    void int16AsText();
    void probabilityFormat_data();
    void probabilityFormat();
    void probabilityFormatIgnoresLocale();

    void randomValuesStayBelowOne();
    void largestValueBelowOneDrawsCard51();
    void fixedSeedDrawsAreUniform();
    void fixedSeedRepeatsItsSequence();
};

// The rows fix what parseInt16 tolerates: one sign, leading zeros, surrounding blanks including
// line breaks, and full-width forms, which may be mixed with ASCII digits.
void TestRuntime::acceptedTrialCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << u"100"_s << 100;
    QTest::newRow("negative") << u"-5"_s << -5;
    QTest::newRow("explicit plus") << u"+7"_s << 7;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("minus zero") << u"-0"_s << 0;
    QTest::newRow("largest") << u"32767"_s << 32767;
    QTest::newRow("smallest") << u"-32768"_s << -32768;
    // The number of digits alone must not lead to a refusal; the value decides.
    QTest::newRow("leading zeros") << u"0000000000000000000042"_s << 42;
    QTest::newRow("blanks around") << u"  \t12 "_s << 12;
    QTest::newRow("full-width digits") << u"１００"_s << 100;
    QTest::newRow("ideographic spaces around") << u"\u3000３\u3000"_s << 3;
    QTest::newRow("full-width minus") << u"－５"_s << -5;
    QTest::newRow("minus sign") << u"−５"_s << -5;
    QTest::newRow("mixed widths") << u"1０0"_s << 100;
    QTest::newRow("pasted with line break") << u"250\n"_s << 250;
}

void TestRuntime::acceptedTrialCounts()
{
    QFETCH(QString, text);
    QFETCH(int, value);

    const Int16Conversion conversion = parseInt16(text.toStdU16String());
    // A conversion tests true when it succeeded, and value is compared only after that check.
    QVERIFY2(conversion, qPrintable(text));
    QCOMPARE(conversion.value, value);
}

// The rows separate the kinds of error, because the message shown to the user depends on which one
// is reported.
void TestRuntime::refusedTrialCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ConversionError>("error");

    QTest::newRow("empty") << QString() << ConversionError::Empty;
    QTest::newRow("blanks only") << u" \u3000 "_s << ConversionError::Empty;
    QTest::newRow("letters") << u"abc"_s << ConversionError::NotANumber;
    QTest::newRow("trailing letters") << u"12abc"_s << ConversionError::NotANumber;
    QTest::newRow("blank inside") << u"1 2"_s << ConversionError::NotANumber;
    QTest::newRow("blank after sign") << u"- 5"_s << ConversionError::NotANumber;
    QTest::newRow("lone minus") << u"-"_s << ConversionError::NotANumber;
    QTest::newRow("two signs") << u"--5"_s << ConversionError::NotANumber;
    QTest::newRow("exponent") << u"1e3"_s << ConversionError::NotANumber;
    QTest::newRow("hexadecimal") << u"0x10"_s << ConversionError::NotANumber;
    QTest::newRow("group separator") << u"1,000"_s << ConversionError::NotANumber;
    // Being a digit in Unicode is not enough: these are refused, while full-width digits are
    // accepted.
    QTest::newRow("arabic-indic digits") << u"\u0663\u0664"_s << ConversionError::NotANumber;
    // A point counts as a fraction only after at least one digit. So ".5" is not a number, while
    // "3." further down is a fraction even with nothing behind the point.
    QTest::newRow("point without digits before") << u".5"_s << ConversionError::NotANumber;
    QTest::newRow("fraction") << u"2.5"_s << ConversionError::Fraction;
    QTest::newRow("full-width fraction") << u"１．５"_s << ConversionError::Fraction;
    QTest::newRow("bare point") << u"3."_s << ConversionError::Fraction;
    QTest::newRow("one past largest") << u"32768"_s << ConversionError::OutOfRange;
    QTest::newRow("one past smallest") << u"-32769"_s << ConversionError::OutOfRange;
    // This is 2^32 + 100. An accumulator that wrapped at 32 bits would end at 100 and accept the
    // text.
    QTest::newRow("past 32 bits") << u"4294967396"_s << ConversionError::OutOfRange;
    // Far more digits than any built-in integer holds: the parser must notice the overflow while
    // reading and still call it out of range, not malformed.
    QTest::newRow("100000 digits") << QString(100000, u'9') << ConversionError::OutOfRange;
}

void TestRuntime::refusedTrialCounts()
{
    QFETCH(QString, text);
    QFETCH(ConversionError, error);

    const Int16Conversion conversion = parseInt16(text.toStdU16String());
    // The error is dereferenced on the next line, so a conversion that succeeded has to stop the
    // test here.
    QVERIFY(!conversion);
    QCOMPARE(*conversion.error, error);
}

// Each row gives the typed text and how the message must quote it: shortened when long, and with
// U+FFFD in place of characters that would be invisible or would disturb the line.
void TestRuntime::errorMessageNamesTextAndRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letters") << u"abc"_s << u"「abc」"_s;
    QTest::newRow("out of range") << u"40000"_s << u"「40000」"_s;
    QTest::newRow("fraction") << u"2.5"_s << u"「2.5」"_s;
    // The message must not grow with the input: the leading digits are quoted and an ellipsis
    // stands for the rest.
    QTest::newRow("long text shortened") << QString(100000, u'9') << u"「999999999999999999999999…」"_s;
    QTest::newRow("control character made visible") << u"1\a2"_s << u"「1\uFFFD2」"_s;
    QTest::newRow("direction override made visible") << u"\u202E12"_s << u"「\uFFFD12」"_s;
    QTest::newRow("zero-width space made visible") << u"1\u200B0"_s << u"「1\uFFFD0」"_s;
    QTest::newRow("soft hyphen made visible") << u"1\u00AD0"_s << u"「1\uFFFD0」"_s;
    // A line break is replaced here because it stands between digits, which makes the text
    // invalid. At the end of the text it counts as a blank and the number is accepted.
    QTest::newRow("line break inside made visible") << u"1\n2"_s << u"「1\uFFFD2」"_s;
    QTest::newRow("private use made visible") << u"\uE000"_s << u"「\uFFFD」"_s;
    // Each half of a character beyond the first 65536 shows as a stand-in.
    QTest::newRow("emoji made visible") << u"5\U0001F600"_s << u"「5\uFFFD\uFFFD」"_s;
    QTest::newRow("ideographs kept") << u"百回"_s << u"「百回」"_s;
    QTest::newRow("full-width letters kept") << u"ＡＢ"_s << u"「ＡＢ」"_s;
}

void TestRuntime::errorMessageNamesTextAndRange()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    const Int16Conversion conversion = parseInt16(text.toStdU16String());
    QVERIFY(!conversion);
    // The message is built from the error found and the text as typed, not from a trimmed or
    // converted form of it.
    const QString message =
        QString::fromStdU16String(conversionErrorMessage(*conversion.error, text.toStdU16String()));
    QVERIFY2(message.contains(shown), qPrintable(message));
    // The range in the message uses the typographic minus U+2212, unlike formatInt16, which writes
    // an ASCII hyphen. A search for "-32768" would not find it.
    QVERIFY2(message.contains(u"−32768 から 32767"), qPrintable(message));
}

void TestRuntime::conversionReportsThroughTheForm()
{
    test::RecordingForm form;
    QCOMPARE(textToInt16(u"12", form), std::optional<std::int16_t>(12));
    // A successful conversion leaves no trace on the form; the value comes back as the result
    // alone.
    QVERIFY(form.events.isEmpty());

    QCOMPARE(textToInt16(u"", form), std::nullopt);
    // The size is checked first because front() on an empty list is undefined.
    QCOMPARE(form.events.size(), 1);
    // get_if returns null when the event is of another kind, so the pointer is verified before the
    // message is read.
    const auto *report = std::get_if<test::RecordingForm::ErrorReport>(&form.events.front());
    QVERIFY(report);
    QVERIFY(report->message.startsWith(u"試行回数が入力されていません"));
}

void TestRuntime::int16AsText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << u"0"_s;
    QTest::newRow("one") << 1 << u"1"_s;
    QTest::newRow("thousands have no separator") << 12345 << u"12345"_s;
    QTest::newRow("largest") << 32767 << u"32767"_s;
    // The smallest value has no positive counterpart in 16 bits, so code that negates first and
    // then writes digits must do so in a wider type.
    QTest::newRow("smallest") << -32768 << u"-32768"_s;
}

void TestRuntime::int16AsText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(QStringView(formatInt16(std::int16_t(value)).view()), text);
}

void TestRuntime::probabilityFormat_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0f << u"0.000"_s;
    QTest::newRow("one") << 1.0f << u"1.000"_s;
    QTest::newRow("one third rounds down") << float(1.0 / 3.0) << u"0.333"_s;
    QTest::newRow("two thirds rounds up") << float(2.0 / 3.0) << u"0.667"_s;
    // About 0.00003, the smallest non-zero share a run can reach, still shows as zero.
    QTest::newRow("one in 32767") << float(1.0 / 32767.0) << u"0.000"_s;
    // About 0.99997 rounds up to 1.000, so this text does not prove that all trials were hits.
    QTest::newRow("32766 in 32767") << float(32766.0 / 32767.0) << u"1.000"_s;
    QTest::newRow("a quarter") << 0.25f << u"0.250"_s;
    // n/16 ends in an exact half of a thousandth.
    QTest::newRow("1/16 half rounds up") << 1.0f / 16 << u"0.063"_s;
    QTest::newRow("3/16 half rounds up") << 3.0f / 16 << u"0.188"_s;
    // 0.3125 tells the rounding rules apart: half up gives 0.313, half to even would give 0.312.
    QTest::newRow("5/16 half rounds up") << 5.0f / 16 << u"0.313"_s;
    QTest::newRow("15/16 half rounds up") << 15.0f / 16 << u"0.938"_s;
    // One float step below 0.0625 must already round down, so the exact binary value decides and
    // not a decimal rounded beforehand.
    QTest::newRow("just below 1/16 rounds down") << std::nextafter(1.0f / 16, 0.0f) << u"0.062"_s;
    // The format also has to carry a whole part other than 0 and 1: 2.0625 becomes 2.063.
    QTest::newRow("half above one") << 2.0625f << u"2.063"_s;
}

void TestRuntime::probabilityFormat()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(QStringView(formatProbability(value).view()), text);
}

void TestRuntime::probabilityFormatIgnoresLocale()
{
    // German writes a decimal comma. The text must keep its point even when the application's
    // default locale says otherwise.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QStringView(formatProbability(0.5f).view()), u"0.500");
}

void TestRuntime::randomValuesStayBelowOne()
{
    QCOMPARE(SeededRandomSource::unitFloat(0), 0.0f);
    // Converting 0xFFFFFFFF to float and dividing by 2^32 would round to exactly 1. The result
    // must instead be the largest float below 1.
    QCOMPARE(SeededRandomSource::unitFloat(0xFFFFFFFFu), std::nextafter(1.0f, 0.0f));
}

void TestRuntime::largestValueBelowOneDrawsCard51()
{
    // The largest float below 1 times 52 is just under 52 and must be cut to 51. Rounding it up
    // would give a card outside the deck.
    QCOMPARE(drawCard(std::nextafter(1.0f, 0.0f)), CardNumber(51));
    QCOMPARE(drawCard(0.0f), CardNumber(0));
    // The boundary belongs to the upper card: 1/52 already draws card 1, not card 0.
    QCOMPARE(drawCard(1.0f / 52.0f), CardNumber(1));
}

void TestRuntime::fixedSeedDrawsAreUniform()
{
    // 1000 draws are expected for each card, enough for the chi-square approximation to hold.
    constexpr int Draws = 52 * 1000;
    std::array<int, CardCount> counts{};
    // The fixed seed makes the outcome the same in each run of the test, so the bound below cannot
    // fail now and then by chance.
    SeededRandomSource random(20261213);
    for (int i = 0; i < Draws; ++i) {
        const CardNumber card = drawCard(random.next());
        // Checked before the card is used as an index into counts.
        QVERIFY(card >= 0 && card < CardCount);
        ++counts[card];
    }
    constexpr double Expected = double(Draws) / CardCount;
    double chiSquare = 0;
    // Each card adds its squared deviation over the expected count. A card drawn 1040 times adds
    // 40 × 40 / 1000 = 1.6.
    for (const int count : counts)
        chiSquare += (count - Expected) * (count - Expected) / Expected;
    // The 0.999 quantile of chi-square with 51 degrees of freedom.
    QVERIFY2(chiSquare < 87.97, qPrintable(QString::number(chiSquare)));
}

void TestRuntime::fixedSeedRepeatsItsSequence()
{
    // Two objects with the same seed, drawn from in turn, would drift apart if they shared any
    // state.
    SeededRandomSource first(7), second(7);
    for (int i = 0; i < 100; ++i)
        QCOMPARE(first.next(), second.next());
}

QTEST_GUILESS_MAIN(TestRuntime)
#include "tst_runtime.moc"
