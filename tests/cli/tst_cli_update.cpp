// loomwright-cli update, run in-process with a stand-in compiler, a scripted
// echo client and clock, and the stand-in updater (or scripts in its place).

#include "cli/cmd_update.h"
#include "lang/language_file.h"
#include "update/job_file.h"

#include "common/fake_network.h"
#include "common/test_support.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <csignal>

using namespace lw;

namespace {

// Builds a 22528-byte image, zero except for offsets 0x5000 to 0x57FB, which hold i & 0x3F for
// offset i, and the four bytes at 0x57FC, which hold their unsigned sum in little-endian order.
// Those 2044 pattern bytes are 31 runs of 0-63 (2016 each) plus 0-59, so the sum is 31*2016 + 1770
// = 64266.
QByteArray Valid_Image()
{
    QByteArray image(22528, '\0');
    quint32 sum = 0;
    for (int i = 0x5000; i < 0x57FC; ++i) {
        image[i] = char(i & 0x3F);
        sum += quint8(image[i]);
    }
    qToLittleEndian<quint32>(sum, image.data() + 0x57FC);
    return image;
}

// Bundles everything one run of the update command touches: the temporary app and project folders,
// a scripted clock and echo answers, a compile step that only writes an image, and the outputs and
// counters the tests inspect afterwards.
struct Bench {
    QTemporaryDir dir;
    // app holds MASTER and NetLoader.exe; project lies under PROJECTS beside app, with a space in
    // its last segment.
    QString app, project;
    test::Fake_Clock clock;
    test::Echo_Script echo{&clock, {}, 48}; // every echo answers alike: data, silence (0) or an error (-1)
    // A non-empty text makes the compile step fail with that text.
    QString compileError;
    // Counts calls to the compile step, so a test can tell whether the command stopped before or
    // after compiling.
    int compiles = 0;
    // The pieces the update command is given; the constructor points its app folder, clock,
    // compile step and echo client factory at this bench.
    cli::Update_Road road;
    QString out, err;

    Bench()
    {
        app = dir.filePath("app");
        project = dir.filePath("PROJECTS/Plant 3");
        QDir().mkpath(project);
        test::Write_Bytes(app + "/MASTER/Sim4315.sim", "firmware");
        road.Dir_App = app;
        road.Clock = &clock;
        // On success the compile step writes the image to bin/bank.bin under the project, sets a
        // summary matching the image's size, and returns an empty text; a non-empty return is the
        // failure message.
        road.Compile = [this](const ProgramState& state, QString* summary) {
            ++compiles;
            if (!compileError.isEmpty())
                return compileError;
            test::Write_Bytes(state.Dir_Project + "/bin/bank.bin", Valid_Image());
            *summary = QStringLiteral("22528 bytes");
            return QString();
        };
        // Each call makes a new client from the shared echo script; the tests read the pinged
        // hosts back from echo.Hosts.
        road.Make_Echo_Client = [this] { return std::make_unique<test::Scripted_Echo>(echo); };
    }

    // Copies the NetLoader.exe built with the tests into the app folder, where the command looks
    // for the updater.
    void Use_Stand_In() { QVERIFY(QFile::copy(test::Bin_Dir() + "/NetLoader.exe", app + "/NetLoader.exe")); }

    // Writes a shell script as app/NetLoader.exe and makes it executable by its owner, so the
    // command runs the script as the updater; the scripts find the app folder through dirname of
    // $0.
    void Use_Script(const QByteArray& body)
    {
        test::Write_Bytes(app + "/NetLoader.exe", "#!/bin/sh\n" + body);
        QFile::setPermissions(app + "/NetLoader.exe", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Runs the update command with its output captured in two strings; both streams are flushed
    // before copying because QTextStream buffers its writes. out and err are replaced on each
    // call.
    int Run(const QStringList& args)
    {
        QString o, e;
        QTextStream os(&o), es(&e);
        cli::CliIO io{os, es};
        const int code = cli::Run_Update(args, io, road);
        os.flush();
        es.flush();
        out = o;
        err = e;
        return code;
    }

    // A ProgramState on the bench's folders, so Compile_XML_Parameter in wholeRoad writes the job
    // file where the command does.
    ProgramState State() const
    {
        ProgramState s;
        s.Dir_App = app;
        s.Dir_Master = app + "/MASTER";
        s.Dir_Project = project;
        return s;
    }
    QString Job() const { return app + "/NetLoader.xml"; }
};

// Loads the language into a fresh ProgramState and returns the entry at index, so expected
// messages follow the language file rather than fixed texts.
QString Entry(int index)
{
    ProgramState s;
    Load_Language(s);
    return s.Text(index);
}

} // namespace

class TestCliUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Set once for the whole process, so every updater a test starts inherits it.
    void initTestCase() { qputenv("NETLOADER_NO_WINDOW", "1"); }

    void wholeRoad_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<int>("bits"); // firmware, read firmware, configuration, read configuration
        // --no-configuration leaves 1+2+8 = 11, so the configuration read-back stays on when its
        // write is off; --no-read-firmware with --no-read-configuration leaves 1+4 = 5, and
        // --no-firmware with --no-configuration leaves 2+8 = 10.
        QTest::newRow("all four") << QStringList() << 15;
        QTest::newRow("no firmware") << QStringList{"--no-firmware"} << 14;
        QTest::newRow("no configuration") << QStringList{"--no-configuration"} << 11;
        QTest::newRow("no read-backs") << QStringList{"--no-read-firmware", "--no-read-configuration"} << 5;
        QTest::newRow("nothing to write") << QStringList{"--no-firmware", "--no-configuration"} << 10;
        QTest::newRow("nothing at all")
            << QStringList{"--no-firmware", "--no-read-firmware", "--no-configuration", "--no-read-configuration"}
            << 0;
    }

    void wholeRoad()
    {
        QFETCH(QStringList, flags);
        QFETCH(int, bits);
        Bench b;
        b.Use_Stand_In();
        // The address is given with blanks around it; the recorded hosts show it is trimmed, and
        // their count shows two echoes are sent.
        const int code = b.Run(QStringList{b.project, "--ip", " 127.0.0.1 "} + flags);
        QVERIFY2(code == 0, qPrintable(b.out + b.err));
        QCOMPARE(b.compiles, 1);
        QCOMPARE(b.echo.Hosts, (QStringList{"127.0.0.1", "127.0.0.1"}));
        QVERIFY(b.out.contains(Entry(69)));
        QVERIFY(b.out.contains("The updater ended with exit code 0."));

        // The job file is exactly what the update dialog writes for these options.
        const QByteArray written = test::Read_Bytes(b.Job());
        Update_Options o;
        o.Write_Firmware = bits & 1;
        o.Read_Firmware = bits & 2;
        o.Write_Configuration = bits & 4;
        o.Read_Configuration = bits & 8;
        // The address goes in as four separate octet texts; an empty return means the file was
        // written.
        QCOMPARE(Compile_XML_Parameter("127", "0", "0", "1", o, b.State()), QString());
        QCOMPARE(written, test::Read_Bytes(b.Job()));
        // The settings file is not written.
        QVERIFY(!QFileInfo::exists(b.app + "/Loomwright.xml"));
    }

    void settingsFileIsLeftAlone()
    {
        Bench b;
        b.Use_Stand_In();
        // A settings file holding a different last address must come out unchanged after a run
        // with 127.0.0.1.
        const QByteArray settings = "<Conf_Settings><lastipadd><ipaddress>10.1.1.1</ipaddress></lastipadd></Conf_Settings>";
        test::Write_Bytes(b.app + "/Loomwright.xml", settings);
        QCOMPARE(b.Run({b.project, "--ip", "127.0.0.1"}), 0);
        QCOMPARE(test::Read_Bytes(b.app + "/Loomwright.xml"), settings);
    }

    void compileStops()
    {
        Bench b;
        b.Use_Stand_In();
        b.compileError = QStringLiteral("Error row 3");
        // A failing compile gives code 1 with its message on stderr, before any echo or job file.
        QCOMPARE(b.Run({b.project, "--ip", "127.0.0.1"}), 1);
        QVERIFY(b.err.contains("Error row 3"));
        QVERIFY(b.echo.Hosts.isEmpty());
        QVERIFY(!QFileInfo::exists(b.Job()));
    }

    void missingProject()
    {
        Bench b;
        // A missing project folder gives code 1 before the compile step is called.
        QCOMPARE(b.Run({b.dir.filePath("PROJECTS/none"), "--ip", "127.0.0.1"}), 1);
        QCOMPARE(b.compiles, 0);
        QVERIFY(b.err.contains("does not exist"));
    }

    void addressRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("octet too large") << "192.168.0.256";
        QTest::newRow("three octets") << "192.168.0";
        QTest::newRow("name") << "converter.local";
        QTest::newRow("empty") << "";
    }

    void addressRefused()
    {
        QFETCH(QString, address);
        Bench b;
        b.Use_Stand_In();
        QCOMPARE(b.Run({b.project, "--ip", address}), 2);
        // compiles is 1: the address is checked only after the project has compiled, yet before
        // any echo or job file, and a bad address gives code 2.
        QCOMPARE(b.compiles, 1);
        QVERIFY(b.echo.Hosts.isEmpty());
        QVERIFY(!QFileInfo::exists(b.Job()));
    }

    void pingFails_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("entry");
        QTest::newRow("no reply") << 0 << 70;
        QTest::newRow("error") << -1 << 71;
    }

    void pingFails()
    {
        QFETCH(int, bytes);
        QFETCH(int, entry);
        Bench b;
        b.Use_Stand_In();
        b.echo.Rest = {bytes};
        // Code 3 with the language entry as the last stdout line: entry 70 for no reply, 71 for an
        // error, which also puts the network's refusal on stderr.
        QCOMPARE(b.Run({b.project, "--ip", "127.0.0.1"}), 3);
        QVERIFY(b.out.endsWith(Entry(entry) + "\n"));
        if (bytes < 0)
            QVERIFY(b.err.contains("the network refused the echo"));
        QVERIFY(!QFileInfo::exists(b.Job()));
    }

    void updaterMissing()
    {
        Bench b;
        // Without NetLoader.exe in the app folder the code is 4, and the job file has already been
        // written.
        QCOMPARE(b.Run({b.project, "--ip", "127.0.0.1"}), 4);
        QVERIFY(b.err.contains("the updater was not started"));
        QVERIFY(QFileInfo::exists(b.Job()));
    }

    void jobFileCannotBeWritten()
    {
        Bench b;
        // The script leaves a started marker beside itself when run; a directory at the job file's
        // path makes the write fail, and the missing marker shows the updater was never started.
        b.Use_Script("touch \"$(dirname \"$0\")/started\"\n");
        QVERIFY(QDir().mkpath(b.Job()));
        QCOMPARE(b.Run({b.project, "--ip", "127.0.0.1"}), 4);
        QVERIFY(b.err.contains("NetLoader.xml"));
        QVERIFY(!QFileInfo::exists(b.app + "/started"));
    }

    // The updater's own codes are not the tool's: 0 stays 0, any other end
    // is 5, with the updater's code or signal on stderr.
    void updaterEnd_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        QTest::newRow("exit code 0") << QByteArray("exit 0\n") << 0 << "";
        QTest::newRow("exit code 1 (not the tool's compile stop)") << QByteArray("exit 1\n") << 5
                                                                  << "the updater ended with exit code 1";
        QTest::newRow("exit code 3 (not the tool's ping failure)") << QByteArray("exit 3\n") << 5
                                                                  << "the updater ended with exit code 3";
        // This script exits 7 only when the job file already exists and it got no arguments, else
        // 1; code 7 in the message thus shows the job file is written before the updater starts,
        // and that the updater is started without arguments.
        QTest::newRow("exit code 7, once the job file is there")
            << QByteArray("[ -f \"$(dirname \"$0\")/NetLoader.xml\" ] && [ $# -eq 0 ] && exit 7\nexit 1\n") << 5
            << "the updater ended with exit code 7";
        // $$ is the shell's own process, so the script ends itself by signal and the message gives
        // the signal's number.
        QTest::newRow("ended by SIGTERM") << QByteArray("kill -TERM $$\n") << 5
                                          << QStringLiteral("the updater was ended by signal %1").arg(SIGTERM);
    }

    void updaterEnd()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, code);
        QFETCH(QString, said);
        Bench b;
        b.Use_Script(script);
        QCOMPARE(b.Run({b.project, "--ip", "127.0.0.1"}), code);
        if (said.isEmpty())
            QVERIFY2(b.err.isEmpty(), qPrintable(b.err));
        else
            QVERIFY2(b.err.contains(said), qPrintable(b.err));
    }

    // The real road checks the project before it compiles: values the
    // checks refuse stop it with exit code 1 and the check's message, before
    // any image, ping or job file.
    void checksRefuseTheProject()
    {
        Bench b;
        b.Use_Stand_In();
        // Default_Update_Road's compile step replaces the bench's, so the project checks run while
        // the rest of the bench stays as before.
        b.road.Compile = cli::Default_Update_Road().Compile;
        // A ParGen.xml with PROFINET_IP1 set to 300 must be refused with language entry 957,
        // leaving no image in bin.
        test::Write_Bytes(b.project + "/ParGen.xml", "<Par_Gen><PROFINET_IP1>300</PROFINET_IP1></Par_Gen>");
        QCOMPARE(b.Run({b.project, "--ip", "127.0.0.1"}), 1);
        QVERIFY2(b.err.contains(Entry(957)), qPrintable(b.err));
        QVERIFY(!QFileInfo::exists(b.project + "/bin/bank.bin"));
        QVERIFY(b.echo.Hosts.isEmpty());
        QVERIFY(!QFileInfo::exists(b.Job()));
    }

    void updaterStillRunning()
    {
        Bench b;
        // exec makes sleep take over the script's process, so the pid the command prints is that
        // of the still-sleeping process.
        b.Use_Script("exec sleep 60\n");
        // After 300 ms the command stops waiting and returns 4, leaving the process running.
        b.road.Runner.Limit_Ms = 300;
        QCOMPARE(b.Run({b.project, "--ip", "127.0.0.1"}), 4);
        const QRegularExpressionMatch m = QRegularExpression("process (\\d+)\\) is still running").match(b.out);
        QVERIFY2(m.hasMatch(), qPrintable(b.out));
        const qint64 pid = m.captured(1).toLongLong();
        // Signal 0 only tests that the process exists; SIGKILL then ends it so it does not outlive
        // the test.
        QCOMPARE(::kill(pid_t(pid), 0), 0);
        ::kill(pid_t(pid), SIGKILL);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("no address") << QStringList{"project"};
        QTest::newRow("--ip without value") << QStringList{"project", "--ip"};
        QTest::newRow("no project") << QStringList{"--ip", "127.0.0.1"};
        QTest::newRow("unknown option") << QStringList{"project", "--ip", "127.0.0.1", "--fast"};
        // Every row is a usage error: code 2 before any compile, with the help hint on stderr; two
        // positional arguments count as two projects.
        QTest::newRow("two projects") << QStringList{"a", "b", "--ip", "127.0.0.1"};
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        Bench b;
        QCOMPARE(b.Run(args), 2);
        QCOMPARE(b.compiles, 0);
        QVERIFY(b.err.contains("Try 'loomwright-cli --help'"));
    }

    // The real echo client against 127.0.0.1 and the stand-in updater.
    void realEchoOnLoopback()
    {
        Bench b;
        b.Use_Stand_In();
        // No scripted clock and the system echo client, so real echoes go to the loopback address.
        b.road.Clock = nullptr;
        b.road.Make_Echo_Client = [] { return Make_System_Echo_Client(); };
        const Echo_Result probe = Make_System_Echo_Client()->Echo("127.0.0.1", "127.0.0.1", 0, 2000);
        if (probe.No_Socket)
            QSKIP(qPrintable("neither an ICMP datagram socket nor a raw socket can be opened here: " + probe.Error));
        if (probe.Bytes_Received == 0)
            QSKIP("this host does not answer echoes on 127.0.0.1");
        // The --ip=value form is accepted as well as a separate value argument.
        QCOMPARE(b.Run({b.project, "--ip=127.0.0.1"}), 0);
    }

    void toolBinary()
    {
        QProcess p;
        // The built binary runs update without --ip: code 2 and a message naming --ip.
        p.start(test::Bin_Dir() + "/loomwright-cli", {"update", "project"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardError().contains("--ip"));
    }
};

// The guiless main is enough for the update command run in-process.
QTEST_GUILESS_MAIN(TestCliUpdate)
#include "tst_cli_update.moc"
