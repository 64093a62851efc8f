#include "StatusLine.h"

#include "AccessibleFactory.h"

#include <QAccessibleWidget>

namespace {

class StatusBarInterface : public QAccessibleWidget {
  public:
    explicit StatusBarInterface(TStatusLine* line)
        : QAccessibleWidget(line, QAccessible::StatusBar)
    {
    }

    // A label tells a change of its text as a change of its name.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const TStatusLine*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

TStatusLine::TStatusLine(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    InstallAccessibleFactory<TStatusLine, StatusBarInterface>();
}
