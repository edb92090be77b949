#include "i18n/i18n_manager.h"

I18nManager *I18nManager::s_instance = nullptr;

I18nManager::I18nManager(QObject *parent)
    : QObject(parent)
{
    s_instance = this;
}

I18nManager::~I18nManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

I18nManager *I18nManager::instance() { return s_instance; }
