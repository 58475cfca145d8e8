// The updater's job file, element by element, for every combination of the
// four update options.

#include "update/job_file.h"

#include "common/test_support.h"
#include "xml/xml_document.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace lw;

namespace {

// Each test builds its own Fixture, so the temporary folder and any job file written there are
// removed when the test ends. Only the app folder is created; the master and project folders exist
// only as text for the expected file names, and the project name keeps its blank.
struct Fixture {
    QTemporaryDir dir;
    ProgramState state;
    Fixture()
    {
        state.Dir_App = dir.filePath("app");
        state.Dir_Master = state.Dir_App + "/MASTER";
        state.Dir_Projects = state.Dir_App + "/PROJECTS";
        state.Dir_Project = state.Dir_Projects + "/Plant 7";
        QDir().mkpath(state.Dir_App);
    }
};

// One line per element: its path from the root, and its text for leaves.
void Flatten(const xml::Node& node, const QString& path, QStringList& out)
{
    // An attribute is reported as a line of its own rather than compared, so any attribute in the
    // job file makes the lists differ.
    if (node.Has_Attributes())
        out << path + " has attributes";
    const std::vector<xml::Node> children = node.Children();
    // An element is a branch as soon as one child is an element. A branch prints its bare path and
    // then its children; a leaf prints path=text, so an empty Operations prints as
    // "NetLoader/Operations=".
    bool hasElements = false;
    for (const xml::Node& c : children)
        hasElements = hasElements || c.Is_Element();
    if (hasElements) {
        out << path;
        for (const xml::Node& c : children) {
            if (c.Is_Element())
                Flatten(c, path + "/" + c.Name(), out);
            else
                out << path + " has a non-element child";
        }
    } else {
        // Text() has no value when a leaf still holds a non-text child such as a comment, so that
        // leaf prints "<not text>" and fails the comparison.
        out << path + "=" + node.Text().value_or("<not text>");
    }
}

// Firmware and configuration operations differ in file, start address, bank type and the CSS write
// and address pair. readBack and goToAppAfter set the two flags that can change.
QStringList Expected_Operation(bool firmware, const Fixture& f, bool readBack, bool goToAppAfter)
{
    const QString p = "NetLoader/Operations/Operation";
    QStringList e{p,
                  p + "/Ope_Protection_Enabled=",
                  p + "/Ope_GoToBoot_Before=0",
                  p + "/Ope_GoToApp_Before=0",
                  p + "/Ope_IP_Address=",
                  p + "/Ope_Port=2008",
                  p + "/Ope_Port_Sec=2007",
                  p + "/Ope_Erase_Memory=0"};
    if (firmware) {
        e << p + "/Ope_FileName=" + f.state.Dir_Master + "/Sim4315.sim" << p + "/Ope_Start_Address=0x8000"
          << p + "/Ope_Memory_Type=0" << p + "/Ope_Bank_Type=1";
    } else {
        e << p + "/Ope_FileName=" + f.state.Dir_Project + "/bin/bank.bin" << p + "/Ope_Start_Address=0x63000"
          << p + "/Ope_Memory_Type=0" << p + "/Ope_Bank_Type=2";
    }
    e << p + "/Ope_Read_Back=" + (readBack ? "1" : "0");
    e << p + "/Ope_Write_CSS=" + (firmware ? "1" : "0");
    e << p + "/Ope_Address_CSS=" + (firmware ? "0x78100" : "0x50100");
    e << p + "/Ope_Command_CSS=0x0B";
    e << p + "/Ope_GoToApp_After=" + (goToAppAfter ? "1" : "0");
    return e;
}

QStringList Expected_Job(const Fixture& f, const QString& address, const Update_Options& o)
{
    QStringList e{"NetLoader",
                  "NetLoader/Version=1000",
                  "NetLoader/Title=Veltrona - KQ4315 NetLoader",
                  "NetLoader/IP_Address_Dev=" + address,
                  "NetLoader/Application_Port=10000",
                  "NetLoader/Boot_Port=2008",
                  "NetLoader/Boot_Port_Sec=2007",
                  "NetLoader/Address_Protection=0x78000",
                  "NetLoader/Protections",
                  "NetLoader/Protections/Protection=0x5E9"};
    // Operations is a branch only when at least one write is chosen. With neither, it is an empty
    // leaf and the read-back options leave no trace: for bits 2 (read firmware only) the list ends
    // with "NetLoader/Operations=".
    e << (o.Write_Firmware || o.Write_Configuration ? "NetLoader/Operations" : "NetLoader/Operations=");
    // The firmware operation returns to the application only when no configuration write follows
    // it. For bits 5 (both writes) it has Ope_GoToApp_After=0, and the configuration operation
    // after it has 1.
    if (o.Write_Firmware)
        e << Expected_Operation(true, f, o.Read_Firmware, !o.Write_Configuration);
    if (o.Write_Configuration)
        e << Expected_Operation(false, f, o.Read_Configuration, true);
    return e;
}

QStringList Read_Job(const QString& path)
{
    xml::Document doc;
    const QString error = doc.Load(path);
    // A load error comes back as the only line, so the comparison fails on the first line and
    // prints the message.
    if (!error.isEmpty())
        return {error};
    QStringList out;
    const std::vector<xml::Node> top = doc.Top_Level();
    // An extra top-level node is reported ahead of the root's lines instead of being ignored.
    if (top.size() != 1)
        out << QStringLiteral("%1 top-level nodes").arg(top.size());
    Flatten(doc.First_Node(), doc.First_Node().Name(), out);
    return out;
}

void Compare_Lines(const QStringList& actual, const QStringList& expected)
{
    // Comparing line by line before comparing sizes makes a failure name the first line that
    // differs rather than two list lengths.
    for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i)
        QCOMPARE(actual[i], expected[i]);
    QCOMPARE(actual.size(), expected.size());
}

} // namespace

// Lets Update_Options serve as a test data column read with QFETCH.
Q_DECLARE_METATYPE(lw::Update_Options)

class TestJobFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCombination_data()
    {
        QTest::addColumn<Update_Options>("options");
        // The four bits select write firmware, read firmware, write configuration and read
        // configuration; bits 5 gives the row "FW -- PW --".
        for (int bits = 0; bits < 16; ++bits) {
            Update_Options o;
            o.Write_Firmware = bits & 1;
            o.Read_Firmware = bits & 2;
            o.Write_Configuration = bits & 4;
            o.Read_Configuration = bits & 8;
            const QString name = QStringLiteral("%1 %2 %3 %4")
                                     .arg(o.Write_Firmware ? "FW" : "--", o.Read_Firmware ? "FR" : "--",
                                          o.Write_Configuration ? "PW" : "--", o.Read_Configuration ? "PR" : "--");
            QTest::newRow(qPrintable(name)) << o;
        }
    }

    void everyCombination()
    {
        QFETCH(Update_Options, options);
        Fixture f;
        // An empty string means success; the four octets, passed separately, appear in the file
        // joined by dots.
        QCOMPARE(Compile_XML_Parameter("192", "168", "0", "5", options, f.state), QString());
        const QString path = f.state.Dir_App + "/NetLoader.xml";
        QCOMPARE(Job_File_Path(f.state), path);
        Compare_Lines(Read_Job(path), Expected_Job(f, "192.168.0.5", options));
        // No declaration: the file starts with the root.
        QVERIFY(test::Read_Bytes(path).startsWith("<NetLoader>"));
    }

    void octetsAsTyped()
    {
        Fixture f;
        // Blanks inside the octet strings are kept as typed, not trimmed.
        QCOMPARE(Compile_XML_Parameter("192", " 168", "0", "5 ", Update_Options(), f.state), QString());
        const QStringList lines = Read_Job(f.state.Dir_App + "/NetLoader.xml");
        // The fourth flattened line is IP_Address_Dev, after the root, Version and Title; the size
        // check keeps the index in range.
        QVERIFY(lines.size() > 3);
        QCOMPARE(lines[3], QStringLiteral("NetLoader/IP_Address_Dev=192. 168.0.5 "));
    }

    void secondWriteReplacesTheFirst()
    {
        Fixture f;
        const QString path = f.state.Dir_App + "/NetLoader.xml";
        // The 10000-byte filler is longer than any job file here, so leftover bytes would break
        // the parse or add lines; an exact match shows the write replaces the whole file.
        test::Write_Bytes(path, QByteArray(10000, 'x'));
        QCOMPARE(Compile_XML_Parameter("10", "0", "0", "1", Update_Options(), f.state), QString());
        Update_Options none;
        // With no write chosen there are no operations, so the read flags, left at their defaults,
        // do not change the expected lines.
        none.Write_Firmware = none.Write_Configuration = false;
        QCOMPARE(Compile_XML_Parameter("10", "0", "0", "2", none, f.state), QString());
        Compare_Lines(Read_Job(path), Expected_Job(f, "10.0.0.2", none));
    }

    void writeFailureIsReported()
    {
        Fixture f;
        // The job file's name is taken by a folder: the write fails and the folder stays.
        QVERIFY(QDir().mkpath(f.state.Dir_App + "/NetLoader.xml"));
        const QString error = Compile_XML_Parameter("10", "0", "0", "1", Update_Options(), f.state);
        QVERIFY(error.contains("NetLoader.xml"));
        QVERIFY(QFileInfo(f.state.Dir_App + "/NetLoader.xml").isDir());

        // A Dir_App that does not exist must make the write fail without the folder being created.
        f.state.Dir_App = f.dir.filePath("no such folder");
        QVERIFY(!Compile_XML_Parameter("10", "0", "0", "1", Update_Options(), f.state).isEmpty());
        QVERIFY(!QFileInfo::exists(f.state.Dir_App));
    }

    void updaterPath()
    {
        Fixture f;
        QCOMPARE(Updater_Path(f.state), f.state.Dir_App + "/NetLoader.exe");
    }

    void argumentLine_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("line");
        // Each flag prints its token or NO followed by a blank, so every line ends with a blank;
        // the fixed 2007 follows the address.
        QTest::newRow("all") << 15 << "192.168.0.5 2007 FW FR PW PR ";
        QTest::newRow("none") << 0 << "192.168.0.5 2007 NO NO NO NO ";
        QTest::newRow("firmware only") << 1 << "192.168.0.5 2007 FW NO NO NO ";
        // Unlike in the job file, read flags show here even when their write is off: bits 10 sets
        // both reads and yields FR and PR.
        QTest::newRow("read-backs only") << 10 << "192.168.0.5 2007 NO FR NO PR ";
        QTest::newRow("configuration and its read-back") << 12 << "192.168.0.5 2007 NO NO PW PR ";
    }

    void argumentLine()
    {
        QFETCH(int, bits);
        QFETCH(QString, line);
        Update_Options o;
        o.Write_Firmware = bits & 1;
        o.Read_Firmware = bits & 2;
        o.Write_Configuration = bits & 4;
        o.Read_Configuration = bits & 8;
        QCOMPARE(Updater_Argument_Line("192", "168", "0", "5", o), line);
    }
};

QTEST_APPLESS_MAIN(TestJobFile)
#include "tst_job_file.moc"
