// A panel that shows a value: its text is selected with the mouse and
// copied through its context menu, and it never takes the keyboard, which
// stays with the form's lists.
#pragma once

#include <QLabel>

class TValuePanel : public QLabel {
    Q_OBJECT

  public:
    explicit TValuePanel(QWidget* parent = nullptr);

    // Shows value, which nothing of is selected.
    void ShowValue(const QString& value);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // Selectable from the first press on: a label that can be selected
    // lays its text out as a document, which costs a paint four times what
    // a plain one does, and every entry shown changes its text.
    void MakeSelectable();
};
