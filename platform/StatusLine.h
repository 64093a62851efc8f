// The status line at the foot of a window: its text shown as it is, and
// reported to assistive technology as a status bar named by that text, the
// role whose changes a screen reader tells the user.
#pragma once

#include <QLabel>

class TStatusLine : public QLabel {
    Q_OBJECT

  public:
    explicit TStatusLine(QWidget* parent = nullptr);
};
