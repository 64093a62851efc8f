#include "StatusLine.h"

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

QAccessibleInterface* StatusLineInterface(const QString& className, QObject* object)
{
    auto* line = qobject_cast<TStatusLine*>(object);
    if (line == nullptr || className != QLatin1String(TStatusLine::staticMetaObject.className()))
        return nullptr;
    return new StatusBarInterface(line);
}

} // namespace

TStatusLine::TStatusLine(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    static const bool reported = (QAccessible::installFactory(&StatusLineInterface), true);
    Q_UNUSED(reported);
}
