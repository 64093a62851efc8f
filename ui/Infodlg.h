// The summary window: the four summary lines of one entry in an
// editable memo. Made once, hidden between uses, as a child of the main
// window, which takes it along.
#pragma once

#include "ui_Infodlg.h"

#include <QDialog>

class TInfoForm : public QDialog, public Ui::TInfoForm {
    Q_OBJECT

  public:
    explicit TInfoForm(QWidget* parent = nullptr);
    ~TInfoForm() override;
};

extern TInfoForm* InfoForm;

// InfoForm, made first on mainForm when there is none yet.
TInfoForm& MadeInfoForm(QWidget* mainForm);
