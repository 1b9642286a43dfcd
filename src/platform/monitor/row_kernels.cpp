#include "platform/monitor/row_kernels.h"

namespace pc {

#if defined(__x86_64__)
KernelLevel BestKernelLevel() {
  // GCC's checks include the operating system's saving of the wider registers (the 256-bit
  // ones; the 512-bit and the mask registers).
  static const KernelLevel best =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi")
          ? KernelLevel::Avx512
      : __builtin_cpu_supports("avx2")  ? KernelLevel::Avx2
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
    case KernelLevel::Avx512: return AVX512_KERNELS;
    case KernelLevel::Avx2: return AVX2_KERNELS;
    case KernelLevel::Ssse3: return SSSE3_KERNELS;
    case KernelLevel::Scalar: break;
  }
#else
  (void)level;
#endif
  return SCALAR_KERNELS;
}

const char* KernelLevelName(KernelLevel level) {
  switch (level) {
    case KernelLevel::Avx512: return "avx512";
    case KernelLevel::Avx2: return "avx2";
    case KernelLevel::Ssse3: return "ssse3";
    case KernelLevel::Scalar: break;
  }
  return "scalar";
}

}  // namespace pc
