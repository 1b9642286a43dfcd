/*
 * Holds the driver's single shared, mutable mode record.
 */
#include "driver/driver_state.h"

// Constant-initialized, so ready before dynamic initializers run; selectBank starts null.
DriverState driverState = DRIVER_STATE_AT_LOAD;
