#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Read-only view of the installation settings for QML (the help page's
// support contacts, the firm data). The singleton AppSettings.
class SettingsBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppSettings)
    QML_SINGLETON
public:
    using QObject::QObject;
    // Value of a setting by its variable name, e.g. "VESK_SUPPORT_PHONE".
    Q_INVOKABLE QString value(const QString &name) const;
};
