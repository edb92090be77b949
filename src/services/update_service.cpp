/*
 * A QObject whose checkForUpdates takes its flag and returns at once.
 */
#include "services/update_service.h"

UpdateService::UpdateService(QObject *parent)
    : QObject(parent)
{
}

void UpdateService::checkForUpdates(bool silent)
{
    Q_UNUSED(silent);
}
