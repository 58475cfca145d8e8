/*
 * Connects the tool to the process's streams and makes text from files safe to print.
 * Run_On_Standard_Streams wraps stdout and stderr in UTF-8 text streams, runs Run_Cli, and then
 * checks both the Qt layer and the C library for lost writes. Terminal_Text and Terminal_Json both
 * write control characters as escapes through Append_Hex2; Terminal_Text also escapes backslash,
 * tab and line ends, so its result stays on one line.
 */
#include "cli/cli_io.h"

#include <QFile>

#include <cstdio>

namespace lw::cli {

int Run_On_Standard_Streams(const QStringList& args)
{
    QFile outFile;
    QFile errFile;
    // Opening a QFile on a FILE* writes through the C library's buffer, which is why fflush and
    // ferror are checked after the run.
    outFile.open(stdout, QIODevice::WriteOnly);
    errFile.open(stderr, QIODevice::WriteOnly);
    QTextStream out(&outFile);
    QTextStream err(&errFile);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    CliIO io{out, err};
    int code = Run_Cli(args, io);
    out.flush();
    err.flush();
    // What the C library still holds is written now: a failure there is a
    // failed write as well.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || std::fflush(stderr) != 0 || std::ferror(stderr))
        code = 2;
    return code;
}

// Flushed at once so that the message appears before anything the caller prints afterwards.
int Usage_Error(CliIO& io, const QString& message)
{
    io.err << "loomwright-cli: " << message << "\n"
           << "Try 'loomwright-cli --help'.\n";
    io.err.flush();
    return 2;
}

namespace {

const char Hex_Digits[] = "0123456789ABCDEF";

// Only the low byte is written; callers pass characters below 0x100, so two digits are enough. For
// example, 0x1B gives "1B".
void Append_Hex2(QString& out, char16_t c)
{
    out += QLatin1Char(Hex_Digits[(c >> 4) & 0xF]);
    out += QLatin1Char(Hex_Digits[c & 0xF]);
}

} // namespace

QString Terminal_Text(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'\\': out += QLatin1String("\\\\"); continue;
        case u'\t': out += QLatin1String("\\t"); continue;
        case u'\n': out += QLatin1String("\\n"); continue;
        case u'\r': out += QLatin1String("\\r"); continue;
        default: break;
        }
        // ESC (0x1B) becomes \x1B, so an escape sequence reaches the terminal as plain text.
        if (c < 0x20 || c == 0x7F) {
            out += QLatin1String("\\x");
            Append_Hex2(out, c);
        } else if (c >= 0x80 && c <= 0x9F) {
            out += QLatin1String("\\u00");
            Append_Hex2(out, c);
        } else {
            out += ch;
        }
    }
    return out;
}

QString Terminal_Json(const QByteArray& json)
{
    const QString text = QString::fromUtf8(json);
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == 0x7F || (c >= 0x80 && c <= 0x9F)) {
            out += QLatin1String("\\u00");
            Append_Hex2(out, c);
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace lw::cli
