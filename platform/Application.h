// The application object: its title, the busy cursor, one processing of
// the waiting messages, and the last net for exceptions in event handling.
#pragma once

#include <QApplication>
#include <QString>

class TApplication : public QApplication {
    Q_OBJECT

  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The title under which the program runs; it captions the error report.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

void ProcessMessages();
void SetBusyCursor(bool busy);
