// The presenter's row loops in the page: the scalar reference set (WebAssembly has none of
// the x86 sets the native build chooses from).
#include "platform/monitor/row_kernels.h"

namespace pc {

KernelLevel BestKernelLevel() { return KernelLevel::Scalar; }

const RowKernels& KernelsFor(KernelLevel) { return SCALAR_KERNELS; }

}  // namespace pc
