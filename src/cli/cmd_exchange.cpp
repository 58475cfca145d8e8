// The exchange commands: group addresses from the KNX engineering tool's
// exports into the commands table, and the table to and from CSV.
#include "cli/cli_io.h"

#include "comm_settings/pargen_file.h"
#include "knx_access/csv_table.h"
#include "knx_access/ga_export_reader.h"
#include "knx_access/ga_import.h"
#include "knx_access/knx_access_file.h"
#include "knx_access/knx_check.h"
#include "lang/language_table.h"
#include "platform/atomic_file.h"
#include "base/program_state.h"
#include "base/text_rules.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace lw::cli {

namespace {

// Largest CSV file read.
constexpr qint64 Max_Csv_Bytes = qint64(64) << 20;

// The result of Parse. The positional arguments keep their order. source and startPosition stay
// empty unless their option appeared, and a repeated option keeps only its last value.
struct Exchange_Args {
    QStringList positional;
    std::optional<QString> source;
    std::optional<QString> startPosition;
    bool dryRun = false;
    bool json = false;
};

// Splits args into positional arguments and the options allowed (value
// options take "--name VALUE" or "--name=VALUE"). Returns a usage error or an empty text.
QString Parse(const QStringList& args, const QStringList& valueOptions, const QStringList& flags, Exchange_Args& out)
{
    // Any argument that does not start with "--" is positional, including one with a single
    // leading dash.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            out.positional.append(arg);
            continue;
        }
        // Splits at the first '=': "--source=1.1.5" gives the name "--source" and the value
        // "1.1.5"; without '=' the whole argument is the name.
        const qsizetype eq = arg.indexOf(u'=');
        const QString name = eq < 0 ? arg : arg.left(eq);
        if (valueOptions.contains(name)) {
            QString value;
            if (eq >= 0) {
                value = arg.mid(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken as the value even when it starts with "--", and the
                // index moves past it.
                value = args[++i];
            } else {
                return QStringLiteral("option %1 needs a value").arg(name);
            }
            (name == QLatin1String("--source") ? out.source : out.startPosition) = value;
        } else if (flags.contains(arg)) {
            (arg == QLatin1String("--json") ? out.json : out.dryRun) = true;
        } else {
            // A flag written with '=', such as "--json=1", also ends up here, because flags are
            // compared with the whole argument.
            return QStringLiteral("unknown option '%1'").arg(arg);
        }
    }
    // An empty text means the arguments were accepted; every caller tests isEmpty().
    return {};
}

// Like Usage_Error but without the help hint, and with the exit code chosen by the caller.
int Fail(CliIO& io, int code, const QString& message)
{
    io.err << "loomwright-cli: " << message << "\n";
    io.err.flush();
    return code;
}

// The project's state with the English texts; an error when the folder does not exist.
QString Open_Project(const QString& dir, ProgramState& state)
{
    // Only the folder itself is checked here; a missing or broken file inside it is reported later
    // by the read that needs it.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return QStringLiteral("%1: no such project folder").arg(dir);
    // The messages of later failures come from these English default texts.
    Set_Default_Texts(state);
    state.Dir_Project = dir;
    Set_Files(state);
    return {};
}

// The table of the project as the dialog loads it.
QString Load_Table(const ProgramState& state, Text_Table& table)
{
    table = Fresh_KNX_Table();
    // Only the read's error text is passed on; an empty text means the table holds the file's
    // rows.
    return Read_KNX_Access_File(state.File_KNX_Access, table).error;
}

QString File_Fault(const QString& path, const Exchange_Error& error, const ProgramState& state)
{
    return path + QStringLiteral(": ") + Exchange_Message(error, state);
}

} // namespace

// import-ga PROJECT_DIR FILE [--source ADDRESS] [--start-position N] [--dry-run] [--json]
int Cmd_Import_GA(const QStringList& args, CliIO& io)
{
    Exchange_Args parsed;
    QString usage = Parse(args, {QStringLiteral("--source"), QStringLiteral("--start-position")},
                          {QStringLiteral("--dry-run"), QStringLiteral("--json")}, parsed);
    // The number of positional arguments is checked only after a clean parse, so the first usage
    // error found is the one reported.
    if (usage.isEmpty() && parsed.positional.size() != 2)
        usage = QStringLiteral("import-ga needs PROJECT_DIR and FILE");
    std::optional<int> start;
    if (usage.isEmpty() && parsed.startPosition) {
        // Accepts 0 to KNX_Max_Num_Byte - 1; text that Read_Integer rejects gets the same message
        // as a number out of range.
        start = Read_Integer(*parsed.startPosition);
        if (!start || *start < 0 || *start >= KNX_Max_Num_Byte)
            usage = QStringLiteral("--start-position takes a byte from 0 to %1").arg(KNX_Max_Num_Byte - 1);
    }
    if (!usage.isEmpty())
        return Usage_Error(io, usage);

    ProgramState state;
    // A reference into parsed, which lives until the command returns.
    const QString& file = parsed.positional[1];
    if (const QString error = Open_Project(parsed.positional[0], state); !error.isEmpty())
        return Fail(io, 2, error);
    Text_Table table;
    if (const QString error = Load_Table(state, table); !error.isEmpty())
        return Fail(io, 2, error);
    // An explicit --source wins. Otherwise the device address is read from the project's
    // communication settings, and a failed read stops the command before the export file is
    // opened.
    QString source;
    if (parsed.source) {
        source = *parsed.source;
    } else {
        ParGen_Values values;
        if (const QString error = Load_ParGen(state.File_ParGen, values); !error.isEmpty())
            return Fail(io, 2, error);
        source = Strip(values.KNX_ID_DEV);
    }

    // The export is read only after the project and its table have loaded, so a project error is
    // reported first.
    const GA_Export exported = Read_GA_Export_File(file);
    if (exported.error.Failed())
        return Fail(io, 2, File_Fault(file, exported.error, state));

    const GA_Plan plan = Plan_GA_Import(table, exported.entries, start);
    // Skipped items are always reported with their reason; size warnings on new items go to stderr
    // only in plain-text mode. stderr is used so that stdout holds only the result.
    for (const GA_Item& item : plan.items) {
        if (item.status != GA_Status::New)
            io.err << "line " << item.entry.line << ": " << Strip(item.entry.address) << ": "
                   << GA_Status_Text(item, state) << "\n";
        else if (!parsed.json && item.size.noteLang)
            io.err << "line " << item.entry.line << ": " << Strip(item.entry.address) << ": warning: "
                   << state.Text(item.size.noteLang) << "\n";
    }
    io.err.flush();

    const GA_Apply_Result applied = Apply_GA_Plan(table, plan, source, true);
    // A plan that cannot be applied exits with 1, the code this file also uses for data that fail
    // the checks; file and project faults exit with 2.
    if (!applied.Ok())
        return Fail(io, 1, GA_Apply_Message(applied, plan, state));

    if (parsed.json) {
        QJsonArray imported;
        QJsonArray skipped;
        // Rows count up from plan.firstRow only for items that have a position. With firstRow 40,
        // the imported items get rows 40, 41, 42.
        int row = plan.firstRow;
        for (const GA_Item& item : plan.items) {
            if (item.position >= 0) {
                imported.append(QJsonObject{
                    {QStringLiteral("address"), item.entry.address},
                    {QStringLiteral("name"), item.entry.name},
                    {QStringLiteral("dpt"), item.entry.dpt},
                    {QStringLiteral("position"), item.position},
                    {QStringLiteral("bit_mode"), item.size.Bit_Mode()},
                    {QStringLiteral("length"), item.size.length},
                    {QStringLiteral("row"), row++},
                });
            } else if (item.status != GA_Status::New) {
                // Only items whose status is not New are listed here; a New item without a
                // position appears in neither list.
                skipped.append(QJsonObject{
                    {QStringLiteral("line"), item.entry.line},
                    {QStringLiteral("address"), item.entry.address},
                    {QStringLiteral("reason"), GA_Status_Text(item, state)},
                });
            }
        }
        const QJsonObject result{{QStringLiteral("imported"), imported}, {QStringLiteral("skipped"), skipped}};
        io.out << QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Indented));
    } else {
        io.out << plan.imported << " imported, " << plan.skipped << " skipped\n";
    }
    io.out.flush();

    // The file is written only when something was imported and --dry-run is absent. The summary
    // has already been printed, so a failed write still exits with 2 after it.
    if (!parsed.dryRun && plan.imported > 0) {
        if (const QString error = Write_KNX_Access_File(table, state.File_KNX_Access); !error.isEmpty())
            return Fail(io, 2, error);
    }
    return 0;
}

// export-csv PROJECT_DIR [FILE]
int Cmd_Export_Csv(const QStringList& args, CliIO& io)
{
    Exchange_Args parsed;
    QString usage = Parse(args, {}, {}, parsed);
    // Accepts one or two positional arguments; a second one names the output file.
    if (usage.isEmpty() && (parsed.positional.isEmpty() || parsed.positional.size() > 2))
        usage = QStringLiteral("export-csv needs PROJECT_DIR and at most one FILE");
    if (!usage.isEmpty())
        return Usage_Error(io, usage);

    ProgramState state;
    if (const QString error = Open_Project(parsed.positional[0], state); !error.isEmpty())
        return Fail(io, 2, error);
    Text_Table table;
    if (const QString error = Load_Table(state, table); !error.isEmpty())
        return Fail(io, 2, error);
    const QByteArray csv = Export_KNX_Csv(table);
    if (parsed.positional.size() == 1) {
        // The bytes as they are, mark included: a text stream would drop the mark.
        io.out.flush();
        if (QIODevice* device = io.out.device())
            device->write(csv);
        else
            io.out << QString::fromUtf8(csv);
        io.out.flush();
        return 0;
    }
    // Any failure reason from the write is printed and gives exit code 2.
    if (const QString error = Write_File_Atomic(parsed.positional[1], csv); !error.isEmpty())
        return Fail(io, 2, error);
    return 0;
}

// import-csv PROJECT_DIR FILE [--dry-run]
int Cmd_Import_Csv(const QStringList& args, CliIO& io)
{
    Exchange_Args parsed;
    QString usage = Parse(args, {}, {QStringLiteral("--dry-run")}, parsed);
    if (usage.isEmpty() && parsed.positional.size() != 2)
        usage = QStringLiteral("import-csv needs PROJECT_DIR and FILE");
    if (!usage.isEmpty())
        return Usage_Error(io, usage);

    ProgramState state;
    const QString& file = parsed.positional[1];
    if (const QString error = Open_Project(parsed.positional[0], state); !error.isEmpty())
        return Fail(io, 2, error);
    QByteArray bytes;
    QString reason;
    // Max_Csv_Bytes, 64 MiB, is passed as the size limit of the read; a failure's reason is
    // printed as it stands.
    if (!Read_File(file, bytes, reason, Max_Csv_Bytes))
        return Fail(io, 2, reason);
    Text_Table table;
    // Imported into an empty table: the project's current table is never loaded, so the CSV
    // replaces it instead of being merged.
    const Exchange_Error error = Import_KNX_Csv(bytes, table);
    if (error.Failed())
        return Fail(io, error.langIndex == Lang_Exchange_Too_Many_Rows ? 1 : 2, File_Fault(file, error, state));
    // The whole imported table must pass the data check before the project file is replaced;
    // --dry-run still parses and checks, and skips only the write.
    const Check_Result check = Controllo_dati(table);
    if (!check.Ok)
        return Fail(io, 1, Check_Message(check, state));
    if (!parsed.dryRun) {
        if (const QString write = Write_KNX_Access_File(table, state.File_KNX_Access); !write.isEmpty())
            return Fail(io, 2, write);
    }
    return 0;
}

} // namespace lw::cli
