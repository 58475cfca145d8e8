// The layering of src/: every #include of a project header must point down the
// chain of folders below, core files include no GUI file, and only the shell's
// GUI files include another subsystem's dialogs. A violation names its file and
// line. docs/architecture.md explains the layers.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

// Each folder of src/ and the folders its files may include (besides its own).
// base <- platform <- xml <- lang <- knx_access <- comm_settings <- image <- report, update, options <- shell <- cli,
// with widgets above lang and below the subsystems' dialogs; image is core only.
struct Layer {
    // The folder's name under src/, compared with the first path segment of each scanned file and
    // of each include target.
    const char* Folder;
    // The other folders whose headers this folder's files may include; includes within the folder
    // itself need no entry here.
    QStringList May_Include;
};

// Rows are listed lowest layer first, and the_layers_form_no_cycle relies on that: every name in a
// row's May_Include must belong to an earlier row. image, report and cli leave out widgets, so
// their files may not include it at all, GUI files included, because the direction check runs
// before the GUI rules.
const QList<Layer>& Layers()
{
    // A function-local static, built once on the first call and shared by Allowed and by the test
    // that ranks the rows.
    static const QList<Layer> layers = {
        {"base", {}},
        {"platform", {"base"}},
        {"xml", {"base", "platform"}},
        {"lang", {"base", "platform", "xml"}},
        {"widgets", {"base", "platform", "xml", "lang"}},
        {"knx_access", {"base", "platform", "xml", "lang", "widgets"}},
        {"comm_settings", {"base", "platform", "xml", "lang", "widgets", "knx_access"}},
        {"image", {"base", "platform", "xml", "lang", "knx_access", "comm_settings"}},
        {"report", {"base", "platform", "xml", "lang", "knx_access", "comm_settings", "image"}},
        {"update", {"base", "platform", "xml", "lang", "widgets", "knx_access", "comm_settings", "image"}},
        {"options", {"base", "platform", "xml", "lang", "widgets", "knx_access", "comm_settings", "image"}},
        {"shell",
         {"base", "platform", "xml", "lang", "widgets", "knx_access", "comm_settings", "image", "report", "update",
          "options"}},
        {"cli",
         {"base", "platform", "xml", "lang", "knx_access", "comm_settings", "image", "report", "update", "options",
          "shell"}},
    };
    return layers;
}

// The same table keyed by folder; a folder missing from it is what Find_Violations reports as
// having no place in the layers.
QMap<QString, QStringList> Allowed()
{
    QMap<QString, QStringList> allowed;
    for (const Layer& layer : Layers())
        allowed.insert(QString::fromLatin1(layer.Folder), layer.May_Include);
    return allowed;
}

// The GUI files of src/ as "folder/name" without extension: every file listed
// under LW_GUI_SOURCES in a folder's sources.cmake, the whole widgets folder
// and the configurator's main.cpp.
QSet<QString> Gui_Files(const QString& srcDir)
{
    // shell/main counts as GUI whether or not any sources.cmake lists it.
    QSet<QString> gui{QStringLiteral("shell/main")};
    // Captures everything between "list(APPEND LW_GUI_SOURCES" and the next closing parenthesis; a
    // file may hold several such blocks, and globalMatch below visits each.
    const QRegularExpression block(QStringLiteral(R"(list\(APPEND LW_GUI_SOURCES([^)]*)\))"));
    // Takes the base name of each .cpp written directly after ${CMAKE_CURRENT_LIST_DIR}/:
    // "${CMAKE_CURRENT_LIST_DIR}/pargen_dialog.cpp" in comm_settings yields
    // comm_settings/pargen_dialog. Entries of other forms, or with a subfolder in the path, do not
    // match and stay core.
    const QRegularExpression entry(QStringLiteral(R"(\$\{CMAKE_CURRENT_LIST_DIR\}/([A-Za-z0-9_]+)\.cpp)"));
    const QStringList folders = QDir(srcDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders) {
        QFile file(srcDir + '/' + folder + QStringLiteral("/sources.cmake"));
        // A folder without a readable sources.cmake contributes no GUI files.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto blocks = block.globalMatch(text); blocks.hasNext();) {
            const QString list = blocks.next().captured(1);
            for (auto names = entry.globalMatch(list); names.hasNext();)
                gui.insert(folder + '/' + names.next().captured(1));
        }
    }
    return gui;
}

bool Is_Gui(const QSet<QString>& gui, const QString& folder, const QString& fileName)
{
    // Keying on completeBaseName makes both the header and the source of a listed file GUI, as
    // knx_access_dialog.h and knx_access_dialog.cpp map to the same key. Only the top folder and
    // the file name are used, so a file in a subfolder is looked up as if it sat in its top
    // folder.
    return folder == QLatin1String("widgets") || gui.contains(folder + '/' + QFileInfo(fileName).completeBaseName());
}

// Every include of src/ (recursively) against the rules, as "file:line: reason".
QStringList Find_Violations(const QString& srcDir)
{
    const QMap<QString, QStringList> allowed = Allowed();
    const QSet<QString> gui = Gui_Files(srcDir);
    // Only quoted includes are checked; angle-bracket includes of Qt, pugixml or system headers
    // never match.
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^"]+)\")"));
    QStringList violations;
    // Headers and sources in every subfolder; the order files arrive in depends on the file
    // system, hence the sort at the end.
    QDirIterator it(srcDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(srcDir).relativeFilePath(path);
        // The first path segment is the file's layer; the last is the name used for the GUI
        // lookup.
        const QString folder = relative.section('/', 0, 0);
        const QString fileName = relative.section('/', -1);
        const bool fromGui = Is_Gui(gui, folder, fileName);
        QFile file(path);
        // A file that cannot be read is reported rather than skipped, so the test cannot pass
        // without having seen it.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            violations << relative + QStringLiteral(": cannot be read");
            continue;
        }
        QTextStream in(&file);
        int lineNo = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNo;
            const auto match = include.match(line);
            if (!match.hasMatch())
                continue;
            const QString target = match.captured(1);
            if (!target.contains('/'))
                continue; // same folder, or a generated file such as a .moc
            const QString where = QStringLiteral("%1:%2: ").arg(relative).arg(lineNo);
            const QString toFolder = target.section('/', 0, 0);
            const QString toName = target.section('/', -1);
            // The checks run in this order and each failing one ends the work on that include, so
            // one include gives at most one line.
            if (!allowed.contains(folder)) {
                violations << where + QStringLiteral("folder %1 has no place in the layers").arg(folder);
                continue;
            }
            // An include within the file's own folder passes here but still meets the GUI rules
            // below, so a core file that includes a dialog of its own folder is reported.
            if (toFolder != folder && !allowed.value(folder).contains(toFolder)) {
                violations << where + QStringLiteral("%1 must not include %2").arg(folder, target);
                continue;
            }
            const bool toGui = Is_Gui(gui, toFolder, toName);
            // Two GUI rules: a core file may include no GUI file at all, widgets included; a GUI
            // file may include GUI files of its own folder and of widgets, and another subsystem's
            // only from shell. For comm_settings/pargen_dialog.cpp including
            // knx_access/knx_access_dialog.h the direction check passes, both sides are GUI, the
            // folders differ and the includer is not in shell, so the second message results.
            if (!fromGui && toGui)
                violations << where + QStringLiteral("core file includes the GUI file %1").arg(target);
            else if (toGui && toFolder != folder && toFolder != QLatin1String("widgets")
                     && folder != QLatin1String("shell"))
                violations << where + QStringLiteral("only the shell includes another subsystem's GUI file %1").arg(target);
        }
    }
    // Sorted as plain text so the result does not depend on directory order; "a.cpp:10" thus sorts
    // before "a.cpp:2".
    violations.sort();
    return violations;
}

} // namespace

// Runs the checker on the real src/ tree named by LW_SOURCE_DIR, checks the layer table itself,
// and drives the checker over small trees built in a temporary folder.
class TestIncludeDirection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void every_include_follows_the_layers()
    {
        // Guards against a wrong LW_SOURCE_DIR: with no files found, Find_Violations would return
        // an empty list and the next check would pass.
        QVERIFY(QFileInfo(QStringLiteral(LW_SOURCE_DIR "/base")).isDir());
        const QStringList violations = Find_Violations(QStringLiteral(LW_SOURCE_DIR));
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join('\n')));
    }

    void every_folder_of_src_has_a_layer()
    {
        const QMap<QString, QStringList> allowed = Allowed();
        // Only top-level folders are checked. Find_Violations flags an unknown folder only when
        // one of its files has an include with a slash, so a folder without such includes would
        // otherwise go unnoticed.
        const QStringList folders = QDir(QStringLiteral(LW_SOURCE_DIR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& folder : folders)
            QVERIFY2(allowed.contains(folder), qPrintable(folder + QStringLiteral(" is missing from the layers")));
    }

    // The rules themselves: only folders that exist in the table, and no two
    // folders that may include each other, directly or round a longer loop.
    void the_layers_form_no_cycle()
    {
        const QMap<QString, QStringList> allowed = Allowed();
        // Each folder's row number in Layers(): base 0, platform 1, and so on up to cli 12.
        QMap<QString, int> rank;
        for (int i = 0; i < Layers().size(); ++i)
            rank.insert(QString::fromLatin1(Layers()[i].Folder), i);
        for (auto it = allowed.cbegin(); it != allowed.cend(); ++it) {
            for (const QString& lower : it.value()) {
                // A name outside the rows would get rank 0 from value() and pass the order check
                // below, so its presence is checked first.
                QVERIFY2(rank.contains(lower), qPrintable(lower + QStringLiteral(" is no layer")));
                // Listing lower folders first makes every edge point to an earlier row: no loop.
                QVERIFY2(rank.value(lower) < rank.value(it.key()),
                         qPrintable(it.key() + QStringLiteral(" may include the later layer ") + lower));
            }
        }
    }

    // The checker on a small tree: each kind of wrong include is reported with its file and line.
    void violations_name_file_and_line_data()
    {
        // Each row gives the file to create relative to the temporary src/, its whole text, and
        // the single expected violation, or an empty text for none.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("allowed downward include") << "knx_access/knx_check.cpp"
                                                  << "#include \"lang/language_table.h\"\n" << "";
        QTest::newRow("upward include") << "xml/xml_document.cpp" << "// x\n#include \"shell/program_state.h\"\n"
                                        << "xml/xml_document.cpp:2: xml must not include shell/program_state.h";
        // update and options share the same allowed list and neither names the other, so an
        // include between them fails in either direction.
        QTest::newRow("sideways between update and options")
            << "update/job_file.h" << "#include \"options/version_check.h\"\n"
            << "update/job_file.h:1: update must not include options/version_check.h";
        // The table lets knx_access include widgets, but knx_check.cpp is listed in no
        // sources.cmake, so it is core and the first GUI rule fires.
        QTest::newRow("core file includes the widget kit")
            << "knx_access/knx_check.cpp" << "#include \"widgets/look.h\"\n"
            << "knx_access/knx_check.cpp:1: core file includes the GUI file widgets/look.h";
        QTest::newRow("dialog includes another subsystem's dialog")
            << "comm_settings/pargen_dialog.cpp" << "\n\n#include \"knx_access/knx_access_dialog.h\"\n"
            << "comm_settings/pargen_dialog.cpp:3: only the shell includes another subsystem's GUI file "
               "knx_access/knx_access_dialog.h";
        // shell/main_window is listed as GUI by the shell block written below, and shell is the
        // one folder allowed to include another subsystem's dialog.
        QTest::newRow("shell composes the dialogs") << "shell/main_window.cpp"
                                                    << "#include \"knx_access/knx_access_dialog.h\"\n" << "";
        // gadgets is no row of Layers(), so the check stops before the target folder is looked at.
        QTest::newRow("unknown folder") << "gadgets/thing.cpp" << "#include \"base/text_rules.h\"\n"
                                        << "gadgets/thing.cpp:1: folder gadgets has no place in the layers";
    }

    void violations_name_file_and_line()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Creates the parent folders first, since the rows write into folders the temporary
        // directory does not have yet.
        const auto write = [&dir](const QString& relative, const QByteArray& bytes) {
            QDir().mkpath(QFileInfo(dir.filePath(relative)).path());
            QFile out(dir.filePath(relative));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        };
        // QByteArray(guiList) copies the template because replace changes an array in place and
        // guiList is const. Every tree gets the same three GUI files:
        // knx_access/knx_access_dialog, comm_settings/pargen_dialog and shell/main_window.
        const QByteArray guiList = "list(APPEND LW_GUI_SOURCES\n    ${CMAKE_CURRENT_LIST_DIR}/%1.cpp\n)\n";
        write("knx_access/sources.cmake", QByteArray(guiList).replace("%1", "knx_access_dialog"));
        write("comm_settings/sources.cmake", QByteArray(guiList).replace("%1", "pargen_dialog"));
        write("shell/sources.cmake", QByteArray(guiList).replace("%1", "main_window"));
        write(file, text.toUtf8());
        const QStringList violations = Find_Violations(dir.path());
        // The whole list is compared, so any violation beyond the expected one also fails the row;
        // the sources.cmake files are neither .h nor .cpp and are not scanned.
        QCOMPARE(violations, expected.isEmpty() ? QStringList() : QStringList{expected});
    }
};

QTEST_GUILESS_MAIN(TestIncludeDirection)
#include "tst_include_direction.moc"
