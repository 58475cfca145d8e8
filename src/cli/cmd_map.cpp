/*
 * Implements the map command. It reads the project's KNX access file into a fresh table and builds
 * a Memory_Map from that table. The map's rows, shared ranges, overlaps, unplaced rows and free
 * bytes are then printed as text or as JSON laid out by hand. When --svg is given, the picture is
 * written first through the registered paint function, and a missing function or a failed write
 * ends the command before any output. The map's overlaps decide the exit code.
 */
#include "cli/cli_io.h"

#include "knx_access/knx_access_file.h"
#include "knx_access/memory_map.h"
#include "lang/language_table.h"
#include "base/program_state.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace lw::cli {

namespace {

// Prints the message with the tool prefix to stderr, flushes it, and returns 2, the code for files
// that cannot be read or written.
int Fail(CliIO& io, const QString& message)
{
    io.err << "loomwright-cli: " << message << "\n";
    io.err.flush();
    return 2;
}

// Joins row numbers for a sentence: {} gives "", {3} gives "3", and {1, 4, 7} gives "1, 4 and 7".
QString Rows_Text(const QList<int>& rows)
{
    QStringList numbers;
    for (int r : rows)
        numbers << QString::number(r);
    if (numbers.size() < 2)
        return numbers.join(QString());
    const QString last = numbers.takeLast();
    return numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// "  bits x-y" for a range that does not cover whole bytes, else nothing.
QString Bits_Suffix(int firstBit, int lastBit, bool always)
{
    // Bits 8 to 23 span whole bytes and give no suffix, while bits 8 to 20 give one. always forces
    // the suffix, which rows in bit mode use.
    if (!always && firstBit % 8 == 0 && lastBit % 8 == 7)
        return {};
    return QStringLiteral("  ") + Bit_Range_Text(firstBit, lastBit);
}

void Print_Text(const Memory_Map& map, const ProgramState& state, QTextStream& out)
{
    for (const Map_Row& row : map.rows) {
        out << "row " << row.row << "  " << Byte_Range_Text(row.first_bit, row.last_bit)
            << Bits_Suffix(row.first_bit, row.last_bit, row.bit_mode);
        // A blank mnemonic adds nothing, so the line ends after the range.
        const QString mnemonic = row.mnemonic.trimmed();
        if (!mnemonic.isEmpty())
            out << "  " << mnemonic;
        out << "\n";
    }
    for (const Map_Shared& s : map.shared)
        out << "shared rows " << Rows_Text(s.rows) << ": " << Byte_Range_Text(s.first_bit, s.last_bit)
            << Bits_Suffix(s.first_bit, s.last_bit, false) << "\n";
    for (const Map_Overlap& o : map.overlaps)
        out << "OVERLAP rows " << o.row << " and " << o.other << ": " << Byte_Range_Text(o.first_bit, o.last_bit)
            << "\n";
    for (const Map_Not_Placed& n : map.not_placed)
        out << "row " << n.row << " not placed: " << Not_Placed_Reason(n, state) << "\n";
    for (const Map_Free& f : map.free)
        out << "free bytes " << f.first_byte << "-" << f.last_byte << "\n";
}

QString Json_String(const QString& text)
{
    // Serialising the one-element array ["text"] and then dropping the brackets leaves the text as
    // a quoted, escaped JSON string; a"b becomes "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString Json_List(const QList<int>& numbers)
{
    QStringList items;
    for (int n : numbers)
        items << QString::number(n);
    // For example, {3, 7} gives "[3, 7]".
    return u'[' + items.join(QStringLiteral(", ")) + u']';
}

// The keys in the documented order, one array item a line.
void Print_Json(const Memory_Map& map, const ProgramState& state, QTextStream& out)
{
    // An empty list prints "[]" on the key's line; a non-empty one prints one item per line,
    // indented. last leaves off the comma after the final key.
    const auto array = [&out](const char* key, const QStringList& items, bool last = false) {
        out << "  \"" << key << "\": [";
        if (!items.isEmpty())
            out << "\n    " << items.join(QStringLiteral(",\n    ")) << "\n  ";
        out << (last ? "]\n" : "],\n");
    };
    QStringList rows;
    for (const Map_Row& row : map.rows)
        rows << QStringLiteral("{\"row\": %1, \"first_bit\": %2, \"last_bit\": %3}")
                    .arg(row.row).arg(row.first_bit).arg(row.last_bit);
    QStringList shared;
    for (const Map_Shared& s : map.shared)
        shared << QStringLiteral("{\"rows\": %1, \"first_bit\": %2, \"last_bit\": %3}")
                      .arg(Json_List(s.rows)).arg(s.first_bit).arg(s.last_bit);
    QStringList overlaps;
    for (const Map_Overlap& o : map.overlaps)
        overlaps << QStringLiteral("{\"rows\": %1, \"first_bit\": %2, \"last_bit\": %3}")
                        .arg(Json_List({o.row, o.other})).arg(o.first_bit).arg(o.last_bit);
    QStringList notPlaced;
    for (const Map_Not_Placed& n : map.not_placed)
        notPlaced << QStringLiteral("{\"row\": %1, \"reason\": %2}").arg(n.row).arg(Json_String(Not_Placed_Reason(n, state)));
    QStringList free;
    for (const Map_Free& f : map.free)
        free << Json_List({f.first_byte, f.last_byte});
    // size comes first, and the arrays follow in a fixed order.
    out << "{\n  \"size\": " << map.size << ",\n";
    array("rows", rows);
    array("shared", shared);
    array("overlaps", overlaps);
    array("not_placed", notPlaced);
    array("free", free, true);
    out << "}\n";
}

} // namespace

// Prints how the project's commands table uses the data array: 0 without
// overlaps, 1 with any, 2 when a file cannot be read or written or the
// arguments are wrong. Reads only; --svg writes the picture to its file.
int Cmd_Map(const QStringList& args, CliIO& io)
{
    QString projectDir;
    QString svgFile;
    bool json = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--svg")) {
            // The file name is the next argument, which ++i consumes. A missing or empty name is a
            // usage error.
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return Usage_Error(io, QStringLiteral("--svg needs a file name"));
            svgFile = args[++i];
        } else if (a.startsWith(QLatin1String("--svg="))) {
            // mid(6) skips the six characters of "--svg=".
            svgFile = a.mid(6);
            if (svgFile.isEmpty())
                return Usage_Error(io, QStringLiteral("--svg needs a file name"));
        } else if (a.startsWith(QLatin1String("--"))) {
            return Usage_Error(io, QStringLiteral("unknown option '%1'").arg(a));
        } else if (projectDir.isEmpty() && !a.isEmpty()) {
            projectDir = a;
        } else {
            return Usage_Error(io, QStringLiteral("unexpected argument '%1'").arg(a));
        }
    }
    if (projectDir.isEmpty())
        return Usage_Error(io, QStringLiteral("map needs a PROJECT_DIR"));
    if (!QFileInfo(projectDir).isDir())
        return Fail(io, QStringLiteral("%1: no such project folder").arg(projectDir));

    ProgramState state;
    Set_Default_Texts(state);
    // Dir_Project is set before Set_Files, and File_KNX_Access is read only after Set_Files has
    // run.
    state.Dir_Project = QDir::cleanPath(projectDir);
    Set_Files(state);
    Text_Table table = Fresh_KNX_Table();
    const KNX_Read_Result read = Read_KNX_Access_File(state.File_KNX_Access, table);
    // Any read error ends the command with 2 before a map is built.
    if (!read.Ok())
        return Fail(io, read.error);
    const Memory_Map map = Build_Memory_Map(table);

    if (!svgFile.isEmpty()) {
        // Map_Svg is null when no painting part has registered it, as in the tool built without Qt
        // Gui.
        const auto writeSvg = Registered_Paint_Commands().Map_Svg;
        if (!writeSvg)
            return Fail(io, QStringLiteral("--svg needs the painting part of the tool (loomwright-cli-paint)"));
        // The picture is written before anything is printed, so a write error leaves stdout empty.
        const QString error = writeSvg(map, state, svgFile);
        if (!error.isEmpty())
            return Fail(io, error);
    }
    if (json)
        Print_Json(map, state, io.out);
    else
        Print_Text(map, state, io.out);
    return map.overlaps.isEmpty() ? 0 : 1;
}

} // namespace lw::cli
