// The application object with the last net for exceptions in event
// handling; the busy cursor and one processing of the waiting messages.
#pragma once

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT

  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

void ProcessMessages();
void SetBusyCursor(bool busy);
