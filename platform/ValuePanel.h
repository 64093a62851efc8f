// A panel that shows a value: its text is selected with the mouse and
// copied through its context menu, and it never takes the keyboard, which
// stays with the form's lists.
#pragma once

#include <QLabel>

class TValuePanel : public QLabel {
    Q_OBJECT

  public:
    explicit TValuePanel(QWidget* parent = nullptr);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
