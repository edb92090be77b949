#pragma once

#include <QObject>

// Translation manager. (Filled in by the translation work.)
class I18nManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
public:
    explicit I18nManager(QObject *parent = nullptr);
    ~I18nManager() override;
    static I18nManager *instance();
    QString language() const { return QStringLiteral("vi"); }
    Q_INVOKABLE QString t(const QString &key) const { return key; }

signals:
    void languageChanged();

private:
    static I18nManager *s_instance;
};
