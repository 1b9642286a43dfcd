#include "platform/monitor/row_kernels.h"

namespace pc {

#if defined(__x86_64__)
KernelLevel BestKernelLevel() {
  // GCC's check of AVX2 includes the operating system's saving of the 256-bit registers.
  static const KernelLevel best = __builtin_cpu_supports("avx2")    ? KernelLevel::Avx2
                                  : __builtin_cpu_supports("ssse3") ? KernelLevel::Ssse3
                                                                    : KernelLevel::Scalar;
  return best;
}
#else
// The vector sets are x86 code and are not built elsewhere.
KernelLevel BestKernelLevel() { return KernelLevel::Scalar; }
#endif

const RowKernels& KernelsFor(KernelLevel level) {
  const KernelLevel best = BestKernelLevel();
  if (level > best) level = best;
#if defined(__x86_64__)
  switch (level) {
    case KernelLevel::Avx2: return AVX2_KERNELS;
    case KernelLevel::Ssse3: return SSSE3_KERNELS;
    case KernelLevel::Scalar: break;
  }
#else
  (void)level;
#endif
  return SCALAR_KERNELS;
}

}  // namespace pc
