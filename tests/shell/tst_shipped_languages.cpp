// The language files and flags shipped in languages/, and the build rule that
// places them beside the configurator.

#include "common/shell_test_kit.h"

#include "common/test_support.h"
#include "lang/language_table.h"
#include "widgets/look.h"

#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <map>

using namespace lw;

namespace {

// The five shipped languages; each data function below makes one row per name, and English also
// serves as the reference.
const QStringList Languages = {"English", "Italian", "German", "French", "Spanish"};

// Joins a name to the directory the build defines as LW_SHIPPED_LANGUAGES.
QString Shipped(const QString& name)
{
    return QStringLiteral(LW_SHIPPED_LANGUAGES) + QLatin1Char('/') + name;
}

// Trims every character with a code of 32 or less from both ends, so controls such as tab and
// carriage return go along with spaces; for example a line " Open " followed by a carriage return
// becomes "Open".
QString Strip_Blanks(const QString& text)
{
    int b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

// The entries of a language file, read by the file format's rules. A repeated
// index is recorded in duplicates.
struct Parsed {
    // Indices in ascending order, with the last value read for each; duplicates gets the index
    // once for every repeat after the first.
    std::map<int, QString> entries;
    QList<int> duplicates;
};

// Skips the first three bytes, which files() requires to be the file's marker, then keeps each
// line that starts with STR and has an '=', an integer index and a non-empty value. For "STR12 =
// Open" the '=' is at 6, mid(3, 2) gives "12", and the value is "Open".
Parsed Parse(const QByteArray& bytes)
{
    Parsed parsed;
    const QString text = QString::fromUtf8(bytes.mid(3));
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = Strip_Blanks(line);
        if (!line.startsWith(QLatin1String("STR")))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        bool ok = false;
        const int index = Strip_Blanks(line.mid(3, eq - 4)).toInt(&ok);
        if (!ok)
            continue;
        QString value = Strip_Blanks(line.mid(eq + 1));
        if (value.isEmpty())
            continue;
        // Text from "/#/" on is a comment, and the rest is stripped again.
        const int comment = value.indexOf(QLatin1String("/#/"));
        if (comment >= 0)
            value = Strip_Blanks(value.left(comment));
        // A leading 0xB6 is dropped and text from the next 0xB6 on is cut without stripping, so
        // blanks between the markers survive: 0xB6, " Save ", 0xB6 gives " Save ", which is what
        // the blank checks in files() compare.
        if (value.startsWith(QChar(0xB6)))
            value.remove(0, 1);
        const int pilcrow = value.indexOf(QChar(0xB6));
        if (pilcrow >= 0)
            value = value.left(pilcrow);
        // Counted before the assignment, so a repeat is recorded and its later value replaces the
        // earlier one.
        if (parsed.entries.count(index))
            parsed.duplicates.append(index);
        parsed.entries[index] = value;
    }
    return parsed;
}

Parsed Load(const QString& language)
{
    return Parse(test::Read_Bytes(Shipped(language + ".lng")));
}

} // namespace

class TestShippedLanguages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void files_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& l : Languages)
            QTest::newRow(qPrintable(l)) << l;
    }

    void files()
    {
        QFETCH(QString, language);
        // The file must begin with the three bytes Parse skips, and the whole file must decode as
        // UTF-8; the decoded text is thrown away and only the decoder's error flag is read.
        const QByteArray bytes = test::Read_Bytes(Shipped(language + ".lng"));
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)QString(utf8(bytes));
        QVERIFY(!utf8.hasError());

        const Parsed english = Load("English");
        const Parsed parsed = Parse(bytes);
        QVERIFY(parsed.duplicates.isEmpty());
        // Requiring more than 140 English entries keeps an almost empty reference from passing.
        // With equal sizes and every English index present, both files hold exactly the same
        // indices.
        QVERIFY(english.entries.size() > 140);
        QCOMPARE(parsed.entries.size(), english.entries.size());
        for (const auto& [index, englishText] : english.entries) {
            QVERIFY2(parsed.entries.count(index), qPrintable(QString("entry %1 missing").arg(index)));
            const QString text = parsed.entries.at(index);
            QVERIFY2(!Strip_Blanks(text).isEmpty(), qPrintable(QString("entry %1 empty").arg(index)));
            // Pieces joined with other text keep their blanks.
            QVERIFY2(text.endsWith(QLatin1Char(' ')) == englishText.endsWith(QLatin1Char(' ')),
                     qPrintable(QString("entry %1: trailing blank").arg(index)));
            // Entry 56 is the one exception to the leading-blank rule.
            if (index != 56)
                QVERIFY2(text.startsWith(QLatin1Char(' ')) == englishText.startsWith(QLatin1Char(' ')),
                         qPrintable(QString("entry %1: leading blank").arg(index)));
        }
        // Every entry shown in a dialog of this system is listed.
        for (int index : {0, 10, 21, 25, 37, 38, 56, 57, 72, 90, 123, 167, 955, 968, 168, 206, 207, 229, 346, 348, 877, 878})
            QVERIFY2(parsed.entries.count(index), qPrintable(QString::number(index)));
    }

    void englishIsTheDefaults()
    {
        // English must equal the built-in texts: an extended index is looked up at slot index -
        // Lang_Extended_First, others at their own index. value() gives an empty string out of
        // range, and Parse never keeps an empty value, so an index without a default fails.
        const Parsed english = Load("English");
        const QStringList& defaults = Default_Texts();
        QCOMPARE(defaults.size(), Lang_Table_Size);
        for (const auto& [index, text] : english.entries) {
            if (Is_Extended_Index(index))
                QCOMPARE(text, Default_Extended_Texts().value(index - Lang_Extended_First));
            else
                QCOMPARE(text, defaults.value(index));
        }
        // Every text of this program's own range is in the English file, so the
        // comparison of the files above holds each translation to it.
        const QStringList& extended = Default_Extended_Texts();
        // Slots that are blank in the defaults are skipped; for example slot 3 must appear as
        // index Lang_Extended_First + 3.
        for (int slot = 0; slot < extended.size(); ++slot) {
            if (extended[slot].trimmed().isEmpty())
                continue;
            const int index = Lang_Extended_First + slot;
            QVERIFY2(english.entries.count(index), qPrintable(QString("entry %1 missing").arg(index)));
        }
    }

    void flags_data()
    {
        QTest::addColumn<QString>("picture");
        for (const QString& l : Languages)
            QTest::newRow(qPrintable(l)) << l + ".bmp";
        QTest::newRow("DefaultFlag") << QString("DefaultFlag.bmp");
    }

    void flags()
    {
        QFETCH(QString, picture);
        // The "BM" start checks that the file itself is a bitmap before QImage decodes it as BMP.
        QVERIFY(test::Read_Bytes(Shipped(picture)).startsWith("BM"));
        QImage image(Shipped(picture), "BMP");
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(48, 48));
        // The margin is the colour left out when the flag is shown.
        QCOMPARE(image.pixelColor(0, 47), Window_Colour());
        // The centre must differ from the margin, so a picture made of margin alone fails.
        QVERIFY(image.pixelColor(24, 24) != Window_Colour());
    }

    void translationsFitTheirPlaces_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& l : Languages)
            QTest::newRow(qPrintable(l)) << l;
    }

    void translationsFitTheirPlaces()
    {
        QFETCH(QString, language);
        const Parsed parsed = Load(language);
        const QFontMetrics fm(Base_Font());
        const auto text = [&](int index) { return parsed.entries.at(index); };
        // Step buttons: 170 wide, picture 24, margins 7: up to two lines.
        for (int index : {15, 16, 17, 20, 21}) {
            // The rectangle is 170 - 14 - 24 - 7 = 125 wide and 1000 tall, so wrapping alone sets
            // the height; a height of up to 32 passes as two lines.
            const QRect r = fm.boundingRect(QRect(0, 0, 170 - 14 - 24 - 7, 1000), Qt::TextWordWrap, text(index));
            QVERIFY2(r.height() <= 32 && r.width() <= 125, qPrintable(text(index)));
        }
        // One line: the update link, the configuration labels in their frame,
        // the dialog buttons (110 wide, picture 16) and the options controls.
        const std::map<int, int> room = {
            {19, 294}, {9, 340}, {10, 340}, {11, 340}, {28, 79}, {29, 79}, {36, 79}, {37, 79},
            {45, 79}, {46, 79}, {50, 79}, {51, 79}, {49, 173}, {47, 341 - 22}, {48, 405 - 22}};
        // Here the text is not wrapped: its horizontal advance must fit the width given beside its
        // index.
        for (const auto& [index, width] : room)
            QVERIFY2(fm.horizontalAdvance(text(index)) <= width, qPrintable(QString("%1: %2").arg(index).arg(text(index))));
        // The updater's state beside the update button of the update dialog:
        // at most three lines in 114 x 40.
        for (int index : {2005, 2006, 2007, 2008, 2009, 2010}) {
            // The placeholder %1 is filled with 150, so the measured text is as wide as a shown
            // value.
            const QString shown = QString(text(index)).replace(QLatin1String("%1"), QLatin1String("150"));
            const QRect r = fm.boundingRect(QRect(0, 0, 114, 1000), Qt::TextWordWrap, shown);
            QVERIFY2(r.height() <= 40 && r.width() <= 114, qPrintable(QString("%1: %2").arg(index).arg(shown)));
        }
    }

    // Runs the copy rule as a CMake script into a folder that already holds two shipped names and
    // one unknown file. These three must stay byte for byte, and the missing shipped files must
    // arrive identical to the shipped ones, Italian.bmp included even though Italian.lng was kept.
    void buildPlacesOnlyMissingFiles()
    {
        QTemporaryDir dir;
        const QString target = dir.path() + "/LANGUAGE";
        test::Write_Bytes(target + "/Italian.lng", "user's own Italian");
        test::Write_Bytes(target + "/DefaultFlag.bmp", "user's own flag");
        test::Write_Bytes(target + "/Klingon.lng", "user's own language");
        QProcess cmake;
        cmake.start(QStringLiteral(LW_CMAKE_COMMAND),
                    {"-DSRC=" + QStringLiteral(LW_SHIPPED_LANGUAGES), "-DDST=" + target, "-P", QStringLiteral(LW_COPY_MISSING)});
        // waitForFinished returns false on a 60 second timeout or when the process never started.
        QVERIFY(cmake.waitForFinished(60000));
        QCOMPARE(cmake.exitCode(), 0);
        QCOMPARE(test::Read_Bytes(target + "/Italian.lng"), QByteArray("user's own Italian"));
        QCOMPARE(test::Read_Bytes(target + "/DefaultFlag.bmp"), QByteArray("user's own flag"));
        QCOMPARE(test::Read_Bytes(target + "/Klingon.lng"), QByteArray("user's own language"));
        for (const char* name : {"English.lng", "German.lng", "French.lng", "Spanish.lng", "Italian.bmp", "English.bmp"})
            QCOMPARE(test::Read_Bytes(target + "/" + name), test::Read_Bytes(Shipped(name)));
    }
};

QTEST_MAIN(TestShippedLanguages)
#include "tst_shipped_languages.moc"
