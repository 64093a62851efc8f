// What a picture of a window must show, as the problems found in it: none
// when it shows it.
#pragma once

#include <QStringList>

class QAbstractItemView;
class QImage;
class QWidget;

// The picture is the whole window at its fixed size, in device pixels,
// and not of one colour.
QStringList WindowPictureProblems(const QImage& picture, const QWidget& window);

// Each row that list shows whole is drawn in the picture where the list
// has it: ink as wide as the row's text, on the highlight where the row
// is selected and on the list's base elsewhere. A list with no whole row
// shown is a problem too.
QStringList ListRowProblems(const QImage& picture, const QWidget& window, const QAbstractItemView& list);
