#pragma once
// The frame every dialog is built on: its window flags, name, modality, look
// and fixed client area, the title panel with the software code, the bottom
// band, and the OK and Cancel pair.

#include "widgets/button_pictures.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

class QDialog;
class QWidget;

namespace lw {

class Button_Panel;
class Flat_Button;
class Title_Panel;

// A title and a close box, no other window buttons.
Qt::WindowFlags Dialog_Window_Flags();

// Names the dialog, makes it modal and gives it the common look; with a
// client size, fixes its client area to it.
void Set_Up_Dialog(QDialog* dialog, const char* name, QSize fixedClient = QSize());

// The title panel across the top of the dialog, showing the software code.
Title_Panel* Add_Title_Panel(QWidget* dialog, const QString& swCode);

// The bottom band across the dialog's whole width.
Button_Panel* Add_Button_Panel(QWidget* dialog);

// The place of the slot-th button (from 0) of a bottom band filled from the
// left: 110 by 28 pixels, 8 apart.
QRect Band_Button_Place(int slot);

// A button of the bottom band: sky-blue hover, its picture left of the text.
Flat_Button* Make_Dialog_Button(QWidget* parent, const char* name, const QRect& place, Picture picture);

struct OK_Cancel_Pair {
    Flat_Button* OK = nullptr;
    Flat_Button* Cancel = nullptr;
};

// The OK and Cancel buttons with their pictures, OK first in the focus chain.
// okName lets a dialog give its confirming button its own name.
OK_Cancel_Pair Make_OK_Cancel(QWidget* parent, const QRect& okPlace, const QRect& cancelPlace,
                              const char* okName = "Btn_OK");

} // namespace lw
