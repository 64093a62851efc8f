// The application object with the last net for exceptions in event
// handling; the busy cursor and one processing of the waiting messages.
#pragma once

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT

  public:
    // The program takes no command line, and Qt reads none of its own
    // options (-platform, -style, -reverse, ...) from it either: the
    // application gets the program's name alone. Before Qt starts, the
    // libraries it loads are kept from writing (KeepLibrariesFromWriting)
    // and the memory lean (KeepMemoryLean).
    TApplication(int argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

void ProcessMessages();
void SetBusyCursor(bool busy);
