// The real viewer, started as the program starts it, and the gestures a
// user makes on it: menus by mouse, entries clicked, lists opened through
// the open dialog.
#pragma once

#include "Modals.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Program;
class QAbstractItemModelTester;
class QAction;
class QFileDialog;
class QMenu;
class TMainForm;

// The sample files of the project.
QString SampleFile(const QString& name);

// What the error report showed.
struct ErrorBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

class Viewer {
  public:
    // withAreaTable: the sample Basis.trf beside the program, or none.
    explicit Viewer(bool withAreaTable = true);
    // With whatever the test has put at AreaTablePath(), or nothing there.
    struct TableAsPlaced { };
    explicit Viewer(TableAsPlaced);
    // Where the program looks for Basis.trf.
    static QString AreaTablePath();
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    TMainForm& Form() const;

    // Opens top's drop-down with the mouse; false when it did not open.
    bool OpenMenu(QMenu* top);
    void CloseMenus();
    // Opens top and clicks item in it.
    bool Choose(QMenu* top, QAction* item);

    // Bestand > Openen, and the name typed into the open dialog.
    bool OpenList(const QString& path);
    // The same with the sample list of 41 entries.
    bool OpenSample();
    // Selecteren > item, typed into its input dialog and Enter.
    bool Select(QAction* item, const QString& typed);
    // The answer to an open dialog: types name and presses Enter.
    static std::function<void(QFileDialog*)> Typing(const QString& name);
    // Queues the answer to an input dialog: typed, then Enter.
    static void ExpectInput(Modals& modals, const QString& typed);
    // Queues the answer to an error report: notes it into seen, runs
    // whileShown, and presses OK as a user who has read it.
    static void ExpectErrorBox(Modals& modals, ErrorBox& seen, std::function<void()> whileShown = {});

    void ClickEntry(int row);
    void DoubleClickEntry(int row);
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    QStringList Names() const;
    QString StatusLine() const;
    // The five value panels, Telefoon to Online, and the connection lines.
    QStringList Details() const;

  private:
    void Start();

    std::unique_ptr<Program> program_;
    // Qt's own checks of the list's model, on every change of it.
    std::unique_ptr<QAbstractItemModelTester> modelTester_;
};
