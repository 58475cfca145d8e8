/*
 * Tests the map and report commands of loomwright-cli by running them in-process through Run_Tool
 * on a temporary project folder, whose ParGen.xml and KNX_SetAccess.xml are built from field lists
 * by the test helpers. map is checked in text, JSON and SVG form against one table that mixes
 * overlapping, shared, disabled and misplaced rows, and then for its exit codes: 0 for a clean
 * map, 1 for the mixed and overlapping tables, and 2 for usage and read errors, which alone write
 * to stderr. report must write a PDF or HTML file of more than 1000 bytes. The built binary is
 * then compared with the in-process run, with and without the loomwright-cli-paint helper beside
 * it, and its shared-library dependencies are checked with readelf.
 */
#include "cli/cli_io.h"
#include "cli/cli_run.h"

#include "image/image_project.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace lw::test;

namespace {

// Row 1 and 2 half-overlap in byte 1, rows 3 and 4 share bits 3-4 of byte 4,
// row 5 is disabled, row 6 has no valid position, row 7 uses the array's last
// byte; row 8 follows the table's end.
QList<Xml_Fields> Mixed_Rows()
{
    // Row 3 (Position 4, Bit_Mode 3, Length 2) is reported as bits 3-4 of byte 4, which the JSON
    // gives as absolute bits 4*8+3 = 35 to 36. The last two entries appear nowhere in the expected
    // output, neither placed nor refused.
    return {
        Example_Row({"Position=0", "Length=2", "Mnemonic=hall"}),
        Example_Row({"Position=1", "Length=2", "Mnemonic=office"}),
        Example_Row({"Position=4", "Bit_Mode=3", "Length=2", "Mnemonic=alarm"}),
        Example_Row({"Position=4", "Bit_Mode=3", "Length=2", "Mnemonic=alarm copy"}),
        Example_Row({"Enable=N", "Position=4", "Length=9"}),
        Example_Row({"Position=1439", "Mnemonic=beyond"}),
        Example_Row({"Position=1438", "Length=1", "Mnemonic="}),
        Example_Row({"Source_Address=", "Position=4", "Length=9"}),
        Example_Row({"Position=4", "Length=9"}),
    };
}

// Writes both project files into <tmp>/Project and returns that folder; ParGen.xml always comes
// from Example_Settings, so only the commands table varies between tests.
QString Make_Project(const QTemporaryDir& tmp, const QList<Xml_Fields>& rows)
{
    const QString dir = tmp.path() + QStringLiteral("/Project");
    QDir().mkpath(dir);
    Write_Bytes(dir + QStringLiteral("/ParGen.xml"), ParGen_Xml(Example_Settings()));
    Write_Bytes(dir + QStringLiteral("/KNX_SetAccess.xml"), KNX_Access_Xml(rows));
    return dir;
}

} // namespace

class TestCliMap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void text()
    {
        QTemporaryDir tmp;
        const QString dir = Make_Project(tmp, Mixed_Rows());
        // Read before the run, so the test can prove the map command changes nothing.
        const QByteArray before = Read_Bytes(dir + QStringLiteral("/KNX_SetAccess.xml"));
        const Cli_Run run = Run_Tool({"map", dir});
        QCOMPARE(run.err, QString());
        // Placed rows come first in row order; row 7 has an empty mnemonic, so its line ends after
        // the range, and row 5 (Enable=N) is absent. Bytes in use are 0-2, 4 and 1438, so with
        // 1439 bytes (0 to 1438) the free ranges are 3-3 and 5-1437, and row 6 at Position 1439
        // lies past the last byte.
        QCOMPARE(run.out, QStringLiteral("row 1  bytes 0-1  hall\n"
                                         "row 2  bytes 1-2  office\n"
                                         "row 3  bytes 4-4  bits 3-4  alarm\n"
                                         "row 4  bytes 4-4  bits 3-4  alarm copy\n"
                                         "row 7  bytes 1438-1438\n"
                                         "shared rows 3 and 4: bytes 4-4  bits 3-4\n"
                                         "OVERLAP rows 1 and 2: bytes 1-1\n"
                                         "row 6 not placed: Position must be between 0 and 1438\n"
                                         "free bytes 3-3\n"
                                         "free bytes 5-1437\n"));
        // Code 1 comes with an empty stderr, as exitCodes requires of every code below 2.
        QCOMPARE(run.code, 1);
        // Read only: the project stays as it was.
        QCOMPARE(Read_Bytes(dir + QStringLiteral("/KNX_SetAccess.xml")), before);
        // Exactly the two files Make_Project wrote: the command leaves no other file in the
        // project folder.
        QCOMPARE(QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 2);
    }

    void json()
    {
        QTemporaryDir tmp;
        const Cli_Run run = Run_Tool({"map", Make_Project(tmp, Mixed_Rows()), "--json"});
        QCOMPARE(run.code, 1);
        QJsonParseError error;
        // An output that does not parse gives an empty object and a set error, which the next line
        // catches.
        const QJsonObject map = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(map.value("size").toInt(), 1439);
        QCOMPARE(map.value("rows").toArray().size(), 5);
        // The extra parentheses keep the commas of the braced list from splitting QCOMPARE's macro
        // arguments.
        QCOMPARE(map.value("rows").toArray()[2].toObject(),
                 (QJsonObject{{"row", 3}, {"first_bit", 35}, {"last_bit", 36}}));
        QCOMPARE(map.value("shared").toArray(),
                 (QJsonArray{QJsonObject{{"rows", QJsonArray{3, 4}}, {"first_bit", 35}, {"last_bit", 36}}}));
        // Rows 1 and 2 meet in byte 1 only, which is bits 1*8 = 8 to 15.
        QCOMPARE(map.value("overlaps").toArray(),
                 (QJsonArray{QJsonObject{{"rows", QJsonArray{1, 2}}, {"first_bit", 8}, {"last_bit", 15}}}));
        QCOMPARE(map.value("not_placed").toArray(),
                 (QJsonArray{QJsonObject{{"row", 6}, {"reason", "Position must be between 0 and 1438"}}}));
        QCOMPARE(map.value("free").toArray(), (QJsonArray{QJsonArray{3, 3}, QJsonArray{5, 1437}}));
        // The documented key order.
        QVERIFY(run.out.indexOf("\"size\"") < run.out.indexOf("\"rows\""));
        QVERIFY(run.out.indexOf("\"overlaps\"") < run.out.indexOf("\"not_placed\""));
    }

    void svg()
    {
        QTemporaryDir tmp;
        const QString svgFile = tmp.filePath(QStringLiteral("map.svg"));
        const Cli_Run run = Run_Tool({"map", Make_Project(tmp, Mixed_Rows()), "--svg", svgFile});
        QCOMPARE(run.code, 1);
        // Parsing with QXmlStreamReader requires the file to be well-formed XML; only start
        // elements are counted, so each rect counts once whether or not it is self-closing.
        QXmlStreamReader xml(Read_Bytes(svgFile));
        int rects = 0;
        bool svgRoot = false;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // name() is the local name, so the root matches whatever namespace it declares.
            svgRoot = svgRoot || xml.name() == QLatin1String("svg");
            rects += xml.name() == QLatin1String("rect");
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(svgRoot);
        QCOMPARE(rects, 5);   // bytes 0, 1, 2, 4 and 1438
    }

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("args");   // "DIR" stands for the project folder
        QTest::addColumn<QByteArray>("access");  // empty: no commands file
        QTest::addColumn<int>("code");

        // Positions 0 and 2 give code 0, so the rows that reuse this table fail only on their
        // arguments.
        const QByteArray clean = KNX_Access_Xml({Example_Row({"Position=0"}), Example_Row({"Position=2"})});
        QTest::newRow("no overlap") << QStringList{"map", "DIR"} << clean << 0;
        // With no KNX_SetAccess.xml at all the map still succeeds with code 0.
        QTest::newRow("no commands file") << QStringList{"map", "DIR"} << QByteArray() << 0;
        QTest::newRow("overlap") << QStringList{"map", "DIR", "--json"}
                                 << KNX_Access_Xml({Example_Row(), Example_Row({"Position=5"})}) << 1;
        // A truncated XML text cannot be read and gives code 2.
        QTest::newRow("unreadable commands file") << QStringList{"map", "DIR"} << QByteArray("<BACnet_to_KNX><") << 2;
        QTest::newRow("no such folder") << QStringList{"map", "DIR/none"} << clean << 2;
        // An SVG path in a folder that does not exist is a write error, code 2.
        QTest::newRow("svg to a missing folder") << QStringList{"map", "DIR", "--svg", "DIR/none/map.svg"} << clean << 2;
        QTest::newRow("unknown option") << QStringList{"map", "DIR", "--png"} << clean << 2;
        QTest::newRow("no folder") << QStringList{"map"} << clean << 2;
        QTest::newRow("svg without a file") << QStringList{"map", "DIR", "--svg"} << clean << 2;
    }
    void exitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, access);
        QFETCH(int, code);
        QTemporaryDir tmp;
        // Unlike Make_Project, no ParGen.xml is written; the rows with code 0 show map does not
        // need it.
        const QString dir = tmp.path() + QStringLiteral("/Project");
        QDir().mkpath(dir);
        if (!access.isEmpty())
            Write_Bytes(dir + QStringLiteral("/KNX_SetAccess.xml"), access);
        // replaceInStrings replaces DIR inside every argument, so "DIR/none/map.svg" becomes a
        // path under the temporary project.
        args.replaceInStrings(QStringLiteral("DIR"), dir);
        const Cli_Run run = Run_Tool(args);
        QCOMPARE(run.code, code);
        // Codes 0 and 1 must leave stderr empty; code 2 must explain itself there.
        QCOMPARE(run.err.isEmpty(), code < 2);
    }

    void report_data()
    {
        QTest::addColumn<QStringList>("args");   // "DIR" stands for the project folder
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("written");    // the file that must exist afterwards

        QTest::newRow("pdf") << QStringList{"report", "DIR", "--pdf", "DIR/r.pdf"} << 0 << "DIR/r.pdf";
        QTest::newRow("html") << QStringList{"report", "DIR", "--html", "DIR/r.html"} << 0 << "DIR/r.html";
        // --pdf and --html together are refused, as is a call with neither.
        QTest::newRow("both") << QStringList{"report", "DIR", "--pdf", "DIR/r.pdf", "--html", "DIR/r.html"} << 2 << "";
        QTest::newRow("neither") << QStringList{"report", "DIR"} << 2 << "";
        QTest::newRow("no such folder") << QStringList{"report", "DIR/none", "--pdf", "DIR/r.pdf"} << 2 << "";
        QTest::newRow("unwritable") << QStringList{"report", "DIR", "--pdf", "DIR/none/r.pdf"} << 2 << "";
    }
    void report()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, written);
        QTemporaryDir tmp;
        const QString dir = Make_Project(tmp, Mixed_Rows());
        args.replaceInStrings(QStringLiteral("DIR"), dir);
        const Cli_Run run = Run_Tool(args);
        QCOMPARE(run.code, code);
        // report prints nothing on stdout in any case, success or error.
        QCOMPARE(run.out, QString());
        if (!written.isEmpty())
            QVERIFY(Read_Bytes(written.replace(QStringLiteral("DIR"), dir)).size() > 1000);
        else
            QVERIFY(!run.err.isEmpty());
    }
    // The tool itself links no Qt Gui; it hands the painting commands whole to
    // loomwright-cli-paint beside it, which prints and exits as the in-process
    // command does. Without the helper, those commands fail plainly.
    void paintingHandedOver_data()
    {
        QTest::addColumn<QStringList>("args"); // "DIR" stands for the project folder
        QTest::addColumn<QString>("written");
        QTest::newRow("map --svg") << QStringList{"map", "DIR", "--svg", "DIR/m.svg"} << "DIR/m.svg";
        QTest::newRow("report --html") << QStringList{"report", "DIR", "--html", "DIR/r.html"} << "DIR/r.html";
        QTest::newRow("report usage error") << QStringList{"report", "DIR"} << "";
        QTest::newRow("map, text only") << QStringList{"map", "DIR"} << "";
    }
    void paintingHandedOver()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, written);
        // Bin_Dir is the build's binary folder, where the tool and its loomwright-cli-paint helper
        // sit side by side.
        const QString tool = Bin_Dir() + QStringLiteral("/loomwright-cli");
        QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool));
        QTemporaryDir tmp;
        const QString dir = Make_Project(tmp, Mixed_Rows());
        args.replaceInStrings(QStringLiteral("DIR"), dir);
        written.replace(QStringLiteral("DIR"), dir);
        // The in-process run gives the expected code and texts; its output file is then removed so
        // the check below proves the binary wrote its own.
        const Cli_Run inProcess = Run_Tool(args);
        if (!written.isEmpty())
            QFile::remove(written);

        QProcess p;
        p.start(tool, args);
        QVERIFY(p.waitForFinished(60000));
        // The binary must match the in-process run in exit code and, byte for byte, on stdout and
        // stderr.
        QCOMPARE(p.exitCode(), inProcess.code);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), inProcess.out);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), inProcess.err);
        if (!written.isEmpty())
            QVERIFY(Read_Bytes(written).size() > 1000);

        // The same tool without its helper beside it.
        const QString alone = tmp.filePath(QStringLiteral("alone/loomwright-cli"));
        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("alone"))));
        // A copy in a fresh folder has no helper beside it.
        QVERIFY(QFile::copy(tool, alone));
        p.start(alone, args);
        QVERIFY(p.waitForFinished(60000));
        // Needs_Painting decides from the arguments alone which commands go to the helper; without
        // it those end with code 2 and name the helper on stderr, while the others behave as
        // in-process.
        if (lw::cli::Needs_Painting(args)) {
            QCOMPARE(p.exitCode(), 2);
            QVERIFY2(p.readAllStandardError().contains("needs loomwright-cli-paint"), "no reason given");
        } else {
            QCOMPARE(p.exitCode(), inProcess.code);
        }
    }

    // What keeps the tool's start light: no Qt Gui among the libraries it needs.
    void toolNeedsNoQtGui()
    {
        QProcess readelf;
        // readelf -d prints the dynamic section, whose NEEDED entries name the shared libraries;
        // when readelf cannot start, the test is skipped rather than failed.
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), Bin_Dir() + QStringLiteral("/loomwright-cli")});
        if (!readelf.waitForStarted())
            QSKIP("readelf is not installed");
        QVERIFY(readelf.waitForFinished(30000));
        const QByteArray needed = readelf.readAllStandardOutput();
        // Requiring libQt6Core first shows the output really is the dependency list, so the
        // absence check below cannot pass on empty output.
        QVERIFY2(needed.contains("libQt6Core"), needed.constData());
        QVERIFY2(!needed.contains("libQt6Gui") && !needed.contains("libQt6Svg"), needed.constData());
        // No waitForStarted check here, as readelf was just found.
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), Bin_Dir() + QStringLiteral("/loomwright-cli-paint")});
        QVERIFY(readelf.waitForFinished(30000));
        // The helper, in turn, must link Qt Gui, since it does the painting.
        QVERIFY(readelf.readAllStandardOutput().contains("libQt6Gui"));
    }
};

// QTEST_MAIN rather than the guiless form: the in-process runs of --svg, --pdf and --html paint in
// this process.
QTEST_MAIN(TestCliMap)
#include "tst_cli_map.moc"
