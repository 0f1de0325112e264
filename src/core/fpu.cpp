/*
 * Read-modify-write of the x87 control word that leaves rounding and exception masks alone.
 */
#include "core/fpu.h"

#ifdef TETHERSHIP_X87
#include <fpu_control.h>
#endif

void setFpuPrecision() {
#ifdef TETHERSHIP_X87
    fpu_control_t cw;
    _FPU_GETCW(cw);
    cw = (cw & ~_FPU_EXTENDED) | _FPU_DOUBLE;
    _FPU_SETCW(cw);
#endif
}
