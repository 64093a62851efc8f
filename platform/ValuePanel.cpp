#include "ValuePanel.h"

#include "ErrorReport.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>

TValuePanel::TValuePanel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void TValuePanel::ShowValue(const QString& value)
{
    if (value == text())
        return;
    // A new text has nothing selected; plain again until the next press.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(value);
}

void TValuePanel::MakeSelectable()
{
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // After the flags, which give a selectable label the focus on a click.
    setFocusPolicy(Qt::NoFocus);
}

void TValuePanel::mousePressEvent(QMouseEvent* event)
{
    MakeSelectable();
    QLabel::mousePressEvent(event);
}

void TValuePanel::contextMenuEvent(QContextMenuEvent* event)
{
    MakeSelectable();
    // Qt offers a selectable label no menu for plain text: this is the one
    // of a read-only text field, in Qt's own words. Copying has no shortcut
    // here, Ctrl+C being the list's.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this,
        [this] { Guarded([this] { QGuiApplication::clipboard()->setText(selectedText()); }); });
    copy->setObjectName(QStringLiteral("edit-copy"));
    copy->setEnabled(hasSelectedText());
    menu->addSeparator();
    QAction* all = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
        [this] { Guarded([this] { setSelection(0, int(text().size())); }); });
    all->setObjectName(QStringLiteral("select-all"));
    all->setEnabled(!text().isEmpty());
    menu->popup(event->globalPos());
}
