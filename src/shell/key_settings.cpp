/*
 * Defines the key-switched settings, starting each from KEY_SETTINGS_AT_LOAD.
 */
#include "shell/key_settings.h"

int16_t screenClean = KEY_SETTINGS_AT_LOAD.screenClean;
int16_t singlePointMode = KEY_SETTINGS_AT_LOAD.singlePointMode;

int32_t pendingLimit = KEY_SETTINGS_AT_LOAD.pendingLimit;
