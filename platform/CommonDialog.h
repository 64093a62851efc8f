// The base of the non-visual dialog components that a form's .ui file
// places and sets: a hidden widget carrying published properties.
#pragma once

#include <QWidget>

class TCommonDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)

  public:
    explicit TCommonDialog(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        hide();
    }

    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool on) { ctl3D_ = on; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }

  private:
    bool ctl3D_ = true;
    int helpContext_ = 0;
};
