// The About box that TAboutDialog builds, fills, shows and destroys.
#pragma once

#include "ui_Aboutfrm.h"

#include <QDialog>

class TAboutBox : public QDialog, public Ui::TAboutBox {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);
};
