// A product catalogue read from a local products source: the input is the
// catalogue file; the product descriptions it names are whatever lies in the
// source directory (the same input again as "product.inf3").
#include "catalog/build_manager.h"
#include "catalog/self_upgrade_check.h"
#include "core/error.h"
#include "core/tinybind.h"
#include "fuzz_support.h"
#include "sys/file_fetcher.h"
#include "sys/source_url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yb::fuzz::quietLog();
    const std::string catalogue = yb::fuzz::writeInput("source/products.inf3", data, size);
    yb::fuzz::writeInput("source/product.inf3", data, size);
    try {
        FileFetcher fetcher(SourceUrl(catalogue), yb::fuzz::scratchDir() + "/target");
        BuildManager manager(fetcher, "products.inf3");
    } catch (const error&) {
    } catch (const tinybind::err&) {
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
    }
    return 0;
}
