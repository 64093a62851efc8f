// The summary window: the four summary lines of one entry in an
// editable memo. Made once at start-up, hidden between uses.
#pragma once

#include "ui_Infodlg.h"

#include <QDialog>

class TInfoForm : public QDialog, public Ui::TInfoForm {
    Q_OBJECT

  public:
    explicit TInfoForm(QWidget* parent = nullptr);
};

extern TInfoForm* InfoForm;
