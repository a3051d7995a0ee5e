/*
 * Measures resolving a service with two constructor dependencies, once as a singleton and once as
 * a transient, from a container filled before the loop.
 */
#include <benchmark/benchmark.h>

#include "foundation/Ioc/ServiceContainer.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "foundation/Ioc/ServiceProviderExtension.h"

using namespace Modules::Trellon::Ioc;

namespace IocBench {
struct IA {
    virtual ~IA() = default;
};
struct IB {
    virtual ~IB() = default;
};
struct A : IA {};
struct B : IB {};
// A service with two dependencies.
struct Client {
    Client(std::shared_ptr<IA> a, std::shared_ptr<IB> b) : a(std::move(a)), b(std::move(b)) {}
    std::shared_ptr<IA> a;
    std::shared_ptr<IB> b;
};
ENGINE_REGISTER_TYPE_INLINE(A) {
    r.Interface<IA>();
}
ENGINE_REGISTER_TYPE_INLINE(B) {
    r.Interface<IB>();
}
// Must list the same parameter types, in the same order, as Client's constructor.
ENGINE_REGISTER_TYPE_INLINE(Client) {
    r.Constructor<std::shared_ptr<IA>, std::shared_ptr<IB>>();
}
}  // namespace IocBench

using namespace IocBench;

namespace {
// The lifetime is a template argument so that both rows share one body. A and B are singletons in
// either case, so the rows differ only in how Client itself is registered.
template <ServiceLifetime ClientLifetime>
void ResolveClient(benchmark::State& state) {
    ServiceContainer container;
    AddSingletonService<A, IA>(container);
    AddSingletonService<B, IB>(container);
    // Bound to its own type, since Client is looked up directly and has no interface.
    container.AddService(ServiceDescriptor<Client>(ClientLifetime, {ServiceBinding{engine::TypeOf<Client>()}}));
    GetService<Client>(container);  // builds the call site once
    for (auto _ : state) benchmark::DoNotOptimize(GetService<Client>(container));
}
}  // namespace

BENCHMARK(ResolveClient<ServiceLifetime::Singleton>)->Name("ResolveSingletonWithTwoDependencies");
BENCHMARK(ResolveClient<ServiceLifetime::Transient>)->Name("ResolveTransientWithTwoDependencies");
