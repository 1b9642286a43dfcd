#include "shell/key_settings.h"

int16_t abortEnabled = SETTINGS_AT_LOAD.abortEnabled;
int16_t pauseEnabled = SETTINGS_AT_LOAD.pauseEnabled;
int16_t screenClean = SETTINGS_AT_LOAD.screenClean;
int16_t singlePointMode = SETTINGS_AT_LOAD.singlePointMode;
int16_t gridShown = SETTINGS_AT_LOAD.gridShown;
int16_t colorByIteration = SETTINGS_AT_LOAD.colorByIteration;
int16_t showInitial = SETTINGS_AT_LOAD.showInitial;
int16_t traceLines = SETTINGS_AT_LOAD.traceLines;
int16_t traceErasePending = SETTINGS_AT_LOAD.traceErasePending;

int32_t pendingLimit = SETTINGS_AT_LOAD.pendingLimit;
