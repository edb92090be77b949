#pragma once

#include <QObject>

// Self-update. (Filled in by the update work.)
class UpdateService : public QObject
{
    Q_OBJECT
public:
    explicit UpdateService(QObject *parent = nullptr);
    Q_INVOKABLE void checkForUpdates(bool silent = false);
};
