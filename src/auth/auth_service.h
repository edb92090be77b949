#pragma once

#include <QObject>

// Sign-in state and permissions. (Filled in by the sign-in work.)
class AuthService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY authStateChanged)
public:
    explicit AuthService(QObject *parent = nullptr);
    ~AuthService() override;
    static AuthService *instance();
    bool isAuthenticated() const { return false; }

signals:
    void authStateChanged(bool authenticated);

private:
    static AuthService *s_instance;
};
