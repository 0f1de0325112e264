#pragma once

// In the x87 build, set the FPU to 53-bit precision so that float and double
// arithmetic round exactly as with SSE2. Every program of the project calls
// this first; in the SSE2 build it does nothing.
void setFpuPrecision();
