/*
 * Implements two language-file commands. Cmd_Lang loads a named language from a folder into a
 * ProgramState and prints its entry table, either as tab-separated lines or as one compact JSON
 * object; --all adds the extended range. Cmd_Lang_Check reads one file and runs each line through
 * Parse_Language_Line. For every line that Problem_Of finds fault with, and for every entry set
 * again, it prints a report line, then a summary. Its exit code is 0 only when no line was
 * reported. Quoted and Escape_Entry prepare texts for the terminal.
 */
#include "cli/cli_io.h"
#include "cli/cmd_lang.h"

#include "lang/language_encoding.h"
#include "lang/language_file.h"
#include "lang/language_table.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lw::cli {

namespace {

// A text quoted for a report line; long texts are shortened.
QString Quoted(const QString& text)
{
    // A 61-character text becomes its first 57 characters plus "...", 60 in all; a text of exactly
    // 60 stays whole. Escaping happens after the cut, so the printed form can be longer than 60.
    constexpr qsizetype Shown = 60;
    const QString shown = text.size() > Shown ? text.first(Shown - 3) + QStringLiteral("...") : text;
    return QLatin1Char('"') + Escape_Entry(shown) + QLatin1Char('"');
}

// The reason a line is reported, or an empty text when it is fine.
QString Problem_Of(const Language_Line& line, int langCount)
{
    // This note is put in front of every reason that concerns the index or the text. Wrong_Case
    // and No_Equals return before it would matter.
    QString lost;
    if (line.Separator_Missing) {
        lost = QStringLiteral("no separator before \"=\": the character %1 before it is not read as part of the index; ")
                   .arg(Quoted(QString(line.Separator)));
    }
    // Every outcome except Applied returns here, and Not_Entry returns an empty text so the line
    // is not reported. Only an applied line goes on to the pilcrow check below.
    switch (line.Outcome) {
    case Line_Outcome::Not_Entry:
        return {};
    case Line_Outcome::Wrong_Case:
        return QStringLiteral("\"STR\" is not written in capital letters; line skipped");
    case Line_Outcome::No_Equals:
        return QStringLiteral("no \"=\" in the line; line skipped");
    case Line_Outcome::Index_Not_Number:
        return lost + QStringLiteral("index %1 is not a number; line skipped").arg(Quoted(line.Index_Text));
    case Line_Outcome::Index_Out_Of_Range:
        // For example, with langCount 10 the text names 0 to 9, then the extended range from
        // Lang_Extended_First to its last index.
        return lost + QStringLiteral("index %1 is out of range 0 to %2 and %3 to %4; line skipped")
                          .arg(line.Index)
                          .arg(langCount - 1)
                          .arg(Lang_Extended_First)
                          .arg(Lang_Extended_First + Lang_Extended_Size - 1);
    case Line_Outcome::Empty_Text:
        return lost + QStringLiteral("empty text; line skipped, entry %1 keeps its text").arg(line.Index);
    case Line_Outcome::Comment_Emptied:
        return lost + QStringLiteral("text emptied by its \"/#/\" comment; line skipped, entry %1 keeps its text").arg(line.Index);
    case Line_Outcome::Applied:
        break;
    }
    // For an applied line, the pilcrow state tells whether the stored text differs from what the
    // line shows.
    QString pilcrow;
    switch (line.Quotes) {
    case Pilcrow::Unclosed:
        pilcrow = QStringLiteral("unclosed pilcrow: the text runs to the end of the line");
        break;
    case Pilcrow::Lone:
        pilcrow = QStringLiteral("pilcrow without an opening one: the text ends before it");
        break;
    case Pilcrow::Text_After_Close:
        pilcrow = QStringLiteral("text after the closing pilcrow is dropped");
        break;
    case Pilcrow::None:
    case Pilcrow::Closed:
        break;
    }
    // An applied line with neither note is fine, so it is neither reported nor counted as cut.
    if (lost.isEmpty() && pilcrow.isEmpty())
        return {};
    // With only the separator note, the message names the entry that the shortened index was read
    // as.
    if (pilcrow.isEmpty())
        return lost + QStringLiteral("read as entry %1").arg(line.Index);
    return lost + pilcrow + QStringLiteral("; entry %1 set to %2").arg(line.Index).arg(Quoted(line.Text));
}

} // namespace

// Used both for each table line and inside Quoted.
QString Escape_Entry(const QString& text)
{
    return Terminal_Text(text);
}

// An unknown "--" option, or a count of positional arguments other than two, gives a usage error.
// A failed read only warns on stderr; the default table is still printed and the result is 0.
int Cmd_Lang(const QStringList& args, CliIO& io)
{
    bool json = false;
    bool all = false;
    QStringList positional;
    // Options may stand anywhere among the positional arguments, and repeating one changes
    // nothing.
    for (const QString& arg : args) {
        if (arg == QLatin1String("--json"))
            json = true;
        else if (arg == QLatin1String("--all"))
            all = true;
        else if (arg.startsWith(QLatin1String("--")))
            return Usage_Error(io, QStringLiteral("lang: unknown option '%1'").arg(arg));
        else
            positional.append(arg);
    }
    if (positional.size() != 2)
        return Usage_Error(io, QStringLiteral("lang: expected LANGUAGE_DIR NAME [--json] [--all]"));

    ProgramState state;
    // An empty folder argument is passed on as it stands; any other is normalised, so "lang/./de/"
    // becomes "lang/de".
    state.Dir_Language = positional[0].isEmpty() ? positional[0] : QDir::cleanPath(positional[0]);
    state.Language_Name = positional[1];
    const QString readError = Load_Language(state);
    if (!readError.isEmpty())
        io.err << "loomwright-cli: warning: " << Terminal_Text(readError) << "; the table keeps its defaults\n";

    if (json) {
        QJsonObject object;
        object.insert(QStringLiteral("language"), state.Language_Name);
        // Each array position is the entry index, in the same way as the first column of the text
        // output.
        object.insert(QStringLiteral("entries"), QJsonArray::fromStringList(state.Lang_Strings));
        if (all)
            object.insert(QStringLiteral("extended"), QJsonArray::fromStringList(state.Lang_Extended));
        io.out << Terminal_Json(QJsonDocument(object).toJson(QJsonDocument::Compact)) << "\n";
    } else {
        for (int i = 0; i < state.Lang_Strings.size(); ++i)
            io.out << i << '\t' << Escape_Entry(state.Lang_Strings[i]) << '\n';
        if (all) {
            for (int i = 0; i < state.Lang_Extended.size(); ++i)
                io.out << Lang_Extended_First + i << '\t' << Escape_Entry(state.Lang_Extended[i]) << '\n';
        }
    }
    io.out.flush();
    return 0;
}

int Cmd_Lang_Check(const QStringList& args, CliIO& io)
{
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--")))
        return Usage_Error(io, QStringLiteral("lang-check: expected FILE"));

    QString text;
    QString error;
    // A file that cannot be read ends the command with 2, and nothing goes to stdout.
    if (!Read_Language_Text(args[0], text, error)) {
        io.err << "loomwright-cli: " << error << "\n";
        io.err.flush();
        return 2;
    }

    // Indexes are checked against the full table size, the same bound that Problem_Of prints.
    const int langCount = Lang_Table_Size;
    // The map holds only lines whose outcome is Applied, so its final size is the number of
    // distinct entries the file sets.
    QHash<int, qsizetype> setAt;  // entry index -> line that last set it
    qsizetype lines = 0;
    qsizetype reported = 0;
    qsizetype skipped = 0;
    qsizetype cut = 0;
    qsizetype overridden = 0;
    For_Each_Line(text, [&](qsizetype number, QStringView raw) {
        // The callback's number is kept, so after the loop it holds the number of the last line
        // visited, which the summary prints as the line count.
        lines = number;
        const Language_Line line = Parse_Language_Line(raw, langCount);
        const QString problem = Problem_Of(line, langCount);
        bool any = false;
        if (!problem.isEmpty()) {
            io.out << "line " << number << ": " << problem << "\n";
            any = true;
            // A problem on an applied line means the text was cut or changed; on any other line it
            // means the line was skipped. Each line counts once toward reported, even with both a
            // problem and an override.
            if (line.Outcome == Line_Outcome::Applied)
                ++cut;
            else
                ++skipped;
        }
        // Only applied lines set an entry, so a skipped line neither overrides an earlier line nor
        // is overridden.
        if (line.Outcome == Line_Outcome::Applied) {
            const auto earlier = setAt.constFind(line.Index);
            if (earlier != setAt.constEnd()) {
                io.out << "line " << number << ": entry " << line.Index << " given again, overrides line "
                       << earlier.value() << "\n";
                any = true;
                ++overridden;
            }
            setAt.insert(line.Index, number);
        }
        if (any)
            ++reported;
    });

    io.out << lines << " lines, " << setAt.size() << " entries set; " << reported << " lines reported: "
           << skipped << " skipped, " << cut << " cut or changed, " << overridden << " overriding an earlier line\n";
    io.out.flush();
    return reported == 0 ? 0 : 1;
}

} // namespace lw::cli
