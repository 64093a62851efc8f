// The application object with the last net for exceptions in event
// handling; it hands the keyboard back to the window beneath each dialog
// that closes (KeysBackAfterDialogs).
#pragma once

#include <QApplication>

class QtCommandLine;

class TApplication : public QApplication {
    Q_OBJECT

  public:
    // Made from what StartUp gives, once the process is ready for Qt.
    explicit TApplication(const QtCommandLine& commandLine);
    bool notify(QObject* receiver, QEvent* event) override;
};
