#pragma once
// The command-line tool's entry point and streams, so that tests run it in-process.
//
// A command is a row of the command table in cli.cpp: its name, its function
// and its usage text. The dispatch gives every command, without code of its
// own: "COMMAND --help" (or -h) printing "Usage: loomwright-cli " and the
// usage text, exit 0; and exit code 2 when a write to stdout or stderr
// failed (a full disk, a device that takes nothing), whatever the
// command returned.

#include <QStringList>
#include <QTextStream>

namespace lw {
struct Memory_Map;
struct ProgramState;
} // namespace lw

namespace lw::cli {

struct CliIO {
    QTextStream& out;
    QTextStream& err;
};

// Runs the tool with args (without the program name); returns the exit code.
int Run_Cli(const QStringList& args, CliIO& io);

// The subcommands; args start after the subcommand's name.
int Cmd_Lang(const QStringList& args, CliIO& io);
int Cmd_Lang_Check(const QStringList& args, CliIO& io);
int Cmd_Check(const QStringList& args, CliIO& io);
int Cmd_Compile(const QStringList& args, CliIO& io);
int Cmd_Inspect(const QStringList& args, CliIO& io);
int Cmd_Update(const QStringList& args, CliIO& io);
int Cmd_Import_GA(const QStringList& args, CliIO& io);
int Cmd_Export_Csv(const QStringList& args, CliIO& io);
int Cmd_Import_Csv(const QStringList& args, CliIO& io);
int Cmd_Map(const QStringList& args, CliIO& io);
int Cmd_Report(const QStringList& args, CliIO& io);

// True for the commands that paint (map --svg, report): they need a QGuiApplication.
bool Needs_Painting(const QStringList& args);

// The painting commands need Qt Gui. Their code (cli_paint.cpp, cmd_report.cpp)
// is linked into loomwright-cli-paint and the tests, and fills this table as the
// program starts. loomwright-cli links no Qt Gui, so that every other command
// starts fast: it finds the table empty and hands a painting command over
// whole (Set_Paint_Hand_Over), after answering its --help itself.
struct Paint_Commands {
    int (*Report)(const QStringList& args, CliIO& io) = nullptr;
    // Writes the memory map's picture as SVG; empty text on success, else the reason.
    QString (*Map_Svg)(const Memory_Map& map, const ProgramState& state, const QString& file) = nullptr;
};
void Register_Paint_Commands(const Paint_Commands& commands);
const Paint_Commands& Registered_Paint_Commands();

// Runs a painting command (args with the command's name) elsewhere and gives
// its exit code; returns only when that could not be done.
using Paint_Hand_Over = int (*)(const QStringList& args, CliIO& io);
void Set_Paint_Hand_Over(Paint_Hand_Over handOver);

// The tool's main: runs args (without the program name) on stdout and stderr
// in UTF-8; a write to either that failed makes the exit code 2.
int Run_On_Standard_Streams(const QStringList& args);

// Common usage error: prints the message and the hint, returns 2.
int Usage_Error(CliIO& io, const QString& message);

// A text from a file made safe for a terminal, on one line: backslash, tab,
// LF and CR as \\, \t, \n and \r; every other control character as \xNN (C0
// and DEL) or \u00NN (C1, U+0080 to U+009F). Every plain-text output of a
// text read from a file goes through it, so that no escape sequence reaches
// the terminal.
QString Terminal_Text(QStringView text);

// A JSON document for a terminal: DEL and the C1 characters, which JSON
// leaves as they are, written as \u007F and \u0080 to \u009F (the same JSON
// value). JSON's own escapes of C0 are kept.
QString Terminal_Json(const QByteArray& json);

} // namespace lw::cli
