/*
 * Builds the common parts of the program's dialogs: window flags, modal set-up with an optional
 * fixed client size, the title panel, the bottom band and its buttons. Set_Up_Dialog must run
 * before Add_Button_Panel, which places the band from the dialog's size at that moment.
 */
#include "widgets/dialog_frame.h"

#include "widgets/flat_button.h"
#include "widgets/look.h"
#include "widgets/small_widgets.h"

#include <QDialog>

namespace lw {

Qt::WindowFlags Dialog_Window_Flags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

void Set_Up_Dialog(QDialog* dialog, const char* name, QSize fixedClient)
{
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setModal(true);
    Apply_Window_Look(dialog);
    // The default QSize() is invalid, so by default the size is left unfixed.
    if (fixedClient.isValid())
        Set_Fixed_Client_Size(dialog, fixedClient.width(), fixedClient.height());
}

Title_Panel* Add_Title_Panel(QWidget* dialog, const QString& swCode)
{
    auto* title = new Title_Panel(dialog);
    Set_Label_Text(title->L_SW_Code, swCode);
    return title;
}

Button_Panel* Add_Button_Panel(QWidget* dialog)
{
    auto* band = new Button_Panel(dialog);
    // The band takes the dialog's height and width as they are now; a later resize does not move
    // it.
    band->setGeometry(0, dialog->height() - Button_Panel_Height, dialog->width(), Button_Panel_Height);
    return band;
}

QRect Band_Button_Place(int slot)
{
    constexpr int Width = 110;
    constexpr int Height = 28;
    constexpr int Gap = 8;
    // Slot 2 starts at 8 + 2 × (110 + 8) = 244.
    return QRect(Gap + slot * (Width + Gap), 6, Width, Height);
}

Flat_Button* Make_Dialog_Button(QWidget* parent, const char* name, const QRect& place, Picture picture)
{
    auto* button = new Flat_Button(parent, name, place, Hover_Sky_Blue(), Flat_Button::Arrangement::Picture_Left);
    button->Set_Picture(Draw_Picture(picture, 16));
    return button;
}

OK_Cancel_Pair Make_OK_Cancel(QWidget* parent, const QRect& okPlace, const QRect& cancelPlace, const char* okName)
{
    OK_Cancel_Pair pair;
    // OK is created before Cancel.
    pair.OK = Make_Dialog_Button(parent, okName, okPlace, Picture::OK);
    pair.Cancel = Make_Dialog_Button(parent, "Btn_Cancel", cancelPlace, Picture::Cancel);
    return pair;
}

} // namespace lw
