// The open dialog's listing over Qt's file-system model, with the sizes and
// dates of its files written in the program's language, as their types
// already are: Qt writes them in the desktop's (the system locale).
#pragma once

#include <QIdentityProxyModel>

class QFileSystemModel;

class ProgramLocaleListing : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The file-system model's columns, by which it sorts and the dialog's
    // header names them.
    enum Column { Name, Size, Type, Modified };

    // The model listed, once the dialog has set it; null before.
    QFileSystemModel* Files() const;

    QVariant data(const QModelIndex& index, int role) const override;
};
