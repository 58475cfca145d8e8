#pragma once
// What the GUI tests of the shell and the options share: a language loader
// with a recognisable table, seams that record instead of reaching outside,
// settings files, and a way to act inside a modal dialog.

#include "base/program_state.h"
#include "lang/language_table.h"
#include "shell/settings_file.h"
#include "shell/shell_seams.h"

#include "common/fake_network.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <map>

namespace lw::test {

// The entries whose English texts the tests compare literally; the fake
// language load below gives them their built-in English defaults.
inline const QList<int>& Literal_English_Entries()
{
    static const QList<int> entries = {0,  1,  2,  3,  4,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                       25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                                       43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56};
    return entries;
}

// A language load that tests can recognise: "English" gives the English texts
// of the entries above and "E#<index>" elsewhere; any other language L gives "L#<index>". As
// the real load does, a language without its file falls back to English.
inline Loaded_Language Fake_Load_Language(const QString& dirLanguage, const QString& name)
{
    Loaded_Language texts;
    texts.Name = name;
    texts.Extended = Default_Extended_Texts();
    if (!QFileInfo::exists(Join_Path(dirLanguage, name + QStringLiteral(".lng"))))
        texts.Name = QStringLiteral("English");
    const bool english = texts.Name == QLatin1String("English");
    const QString prefix = english ? QStringLiteral("E") : texts.Name;
    for (int i = 0; i < 1200; ++i)
        texts.Strings.append(prefix + QLatin1Char('#') + QString::number(i));
    if (english) {
        for (const int index : Literal_English_Entries())
            texts.Strings[index] = Default_Texts().at(index);
    }
    return texts;
}

// What the seams saw.
struct Seam_Record {
    bool newer = false;            // answer of the version query
    int version_checks = 0;
    QList<QUrl> opened;
    QString compile_error;         // answer of the compile
    QStringList compiled;          // Dir_Project at each compile
    int loads = 0;
    QStringList started;           // programs the runner was asked to start
};

// What the runner reports for a program that ran and exited with code.
inline Run_Result Ended_With(int code)
{
    Run_Result run;
    run.Outcome = Run_Outcome::Ended;
    run.Exit = {Process_Exit::Exited, code};
    return run;
}

inline Shell_Seams Test_Seams(Seam_Record& record, int firstMs = 60000, int laterMs = 7200000)
{
    Shell_Seams seams;
    seams.Check_Version = [&record] { ++record.version_checks; return record.newer; };
    seams.Download_Link = QStringLiteral("http://downloads.test.example/Home/download/download.asp#KG4315");
    seams.Open_Url = [&record](const QUrl& url) { record.opened.append(url); };
    seams.Compile_Image = [&record](const ProgramState& state) {
        record.compiled.append(state.Dir_Project);
        return record.compile_error;
    };
    seams.Load_Language = [&record](const QString& dirLanguage, const QString& name) {
        ++record.loads;
        return Fake_Load_Language(dirLanguage, name);
    };
    seams.First_Interval_Ms = firstMs;
    seams.Later_Interval_Ms = laterMs;
    seams.Make_Echo_Client = [] { return std::make_unique<Offline_Echo>(); };
    seams.Start_Program = [&record](const QString& program, const QString&, bool, const Run_Waiting&) {
        record.started.append(program);
        return Ended_With(0);
    };
    return seams;
}

inline void Write_Settings(const QString& dirApp, const QString& project, const QString& language,
                           bool internet = false, bool update = false)
{
    ProgramState settings;
    settings.Dir_App = dirApp;
    settings.Name_Project = project;
    settings.Language_Name = language;
    settings.Enable_Internet = internet;
    settings.Enable_Update = update;
    QVERIFY(Save_Setting(settings).isEmpty());
}

// An empty language file, so that the options dialog lists the language.
inline void Add_Language(const QString& dirApp, const QString& name)
{
    QDir().mkpath(Join_Path(dirApp, QStringLiteral("LANGUAGE")));
    QFile file(Join_Path(Join_Path(dirApp, QStringLiteral("LANGUAGE")), name + QStringLiteral(".lng")));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

inline QByteArray Settings_Bytes(const QString& dirApp)
{
    QFile file(Join_Path(dirApp, QStringLiteral("Loomwright.xml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs act on the modal dialog as soon as one is open. act must close it.
inline void On_Modal(std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++*tries < 2000)
            return;
        poll->stop();
        poll->deleteLater();
        if (modal)
            act(modal);
    });
    poll->start();
}

inline void Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

} // namespace lw::test
