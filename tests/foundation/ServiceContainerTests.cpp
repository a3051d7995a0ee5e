/*
 * Runs the service container through registration, binding, lookup, lifetime, scope, disposal and
 * removal, and checks failures by their message text. Small marker types are first described to
 * the engine's type registry, which holds the interfaces, bases and constructors the container
 * works from. The tests then add descriptors, resolve services through typed or untyped lookups,
 * and tell which object came back by its dynamic type or address. They build their own containers,
 * so the one piece of mutable state that outlives a test is the disposal log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/Ioc/FluentDescriptors.h"
#include "foundation/Ioc/ServiceContainer.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "foundation/Ioc/ServiceProviderExtension.h"

using namespace Modules::Trellon::Ioc;

namespace IocTest {

// IF and IG are independent, so a class can be bound to one and still be unknown under the other.
// Their virtual destructors make them polymorphic, which the dynamic_pointer_cast checks need.
struct IF {
    virtual ~IF() = default;
};
struct IG {
    virtual ~IG() = default;
};
// A and B offer the same two interfaces, so they can compete for one abstraction while a cast
// still tells which of them was resolved.
struct A : IF, IG {};
struct B : IF, IG {};
struct C {};
struct DerivedA : A {};

// Constructors (A, B) and (A).
struct TwoWays {
    TwoWays(std::shared_ptr<A> a, std::shared_ptr<B> b) : a(std::move(a)), b(std::move(b)) {}
    // Leaves b null, so a test can tell from a built object which constructor ran: b set means (A,
    // B), b null with a set means (A).
    explicit TwoWays(std::shared_ptr<A> a) : a(std::move(a)) {}
    std::shared_ptr<A> a;
    std::shared_ptr<B> b;
};
// Constructors (A, B) and (C): ambiguous when all three are registered.
struct Ambiguous {
    // Neither parameter list contains the other, unlike TwoWays, where (A, B) covers everything
    // (A) asks for.
    Ambiguous(std::shared_ptr<A>, std::shared_ptr<B>) {}
    explicit Ambiguous(std::shared_ptr<C>) {}
};
// Declared ahead because X and Y name each other in their constructors. A shared_ptr to an
// incomplete type is enough for the declaration.
struct Y;
struct X {
    explicit X(std::shared_ptr<Y>) {}
};
struct Y {
    explicit Y(std::shared_ptr<X>) {}
};
struct NeedsAll {
    explicit NeedsAll(ServiceList<IF> all) : all(std::move(all)) {}
    ServiceList<IF> all;
};
struct NoConstructor {};
struct IAbstract {
    virtual ~IAbstract() = default;
    virtual void Run() = 0;
};

// Records its disposal in a shared log.
struct Disposable : IDisposable {
    // The function-local static is one log for every Disposable, and it outlives the containers,
    // so entries can still be read after a container is disposed. It also keeps entries between
    // tests, so a test must clear it before reading.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    explicit Disposable(std::string name) : name(std::move(name)) {}
    // Appends on each call without remembering earlier ones, so disposing an object twice would
    // show up as a repeated name.
    void Dispose() override { Log().push_back(name); }
    std::string name;
};
// First and Second are separate classes because a container takes one service per implementation
// type. Their default constructors let the container build them itself.
struct First : Disposable {
    First() : Disposable("First") {}
};
struct Second : Disposable {
    Second() : Disposable("Second") {}
};

// Named by the untyped list lookups only.
struct IUntyped {
    virtual ~IUntyped() = default;
};
struct U1 : IUntyped {};
struct U2 : IUntyped {};
ENGINE_REGISTER_TYPE_INLINE(IUntyped) {
    r.AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(U1) {
    r.Interface<IUntyped>();
}
ENGINE_REGISTER_TYPE_INLINE(U2) {
    r.Interface<IUntyped>();
}

ENGINE_REGISTER_TYPE_INLINE(A) {
    r.Interface<IF>().Interface<IG>();
}
ENGINE_REGISTER_TYPE_INLINE(B) {
    r.Interface<IF>().Interface<IG>();
}
ENGINE_REGISTER_TYPE_INLINE(DerivedA) {
    // Names A as the base and does not repeat IF and IG, which DerivedA has through A.
    r.Base<A>();
}
ENGINE_REGISTER_TYPE_INLINE(TwoWays) {
    r.Constructor<std::shared_ptr<A>, std::shared_ptr<B>>().Constructor<std::shared_ptr<A>>();
}
ENGINE_REGISTER_TYPE_INLINE(Ambiguous) {
    // The ambiguity error lists the constructors in this same order, so swapping the two calls
    // could change the text that ConstructorSelection expects.
    r.Constructor<std::shared_ptr<A>, std::shared_ptr<B>>().Constructor<std::shared_ptr<C>>();
}
ENGINE_REGISTER_TYPE_INLINE(X) {
    // Together with the registration of Y this closes a loop: building X needs a Y, and building
    // that Y needs an X.
    r.Constructor<std::shared_ptr<Y>>();
}
ENGINE_REGISTER_TYPE_INLINE(Y) {
    r.Constructor<std::shared_ptr<X>>();
}
ENGINE_REGISTER_TYPE_INLINE(NeedsAll) {
    // The parameter is the list type itself, so it is filled from all services bound to IF rather
    // than from one service registered as a list.
    r.Constructor<ServiceList<IF>>();
}
ENGINE_REGISTER_TYPE_INLINE(NoConstructor) {
    // C++ still gives this empty struct an implicit public default constructor. This call is what
    // makes the container see a type without a usable one.
    r.NoPublicConstructor();
}
ENGINE_REGISTER_TYPE_INLINE(Disposable) {
    r.Interface<IDisposable>();
}
ENGINE_REGISTER_TYPE_INLINE(First) {
    r.Base<Disposable>();
}
ENGINE_REGISTER_TYPE_INLINE(Second) {
    r.Base<Disposable>();
}

// Runtime types are found only once registered.
const bool registered = (engine::TypeRegistry::EnsureRegistered<A, B, DerivedA, First, Second>(), true);

}  // namespace IocTest

using namespace IocTest;

namespace {

// Turns an action into comparable text: the what() of a std::exception, or a fixed marker if
// nothing was thrown. The marker makes a missing exception fail as a readable string mismatch, and
// ValidateChecksDescriptors uses it as the expected result of its good case. Exceptions not
// derived from std::exception pass through.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no error>";
}

}  // namespace

TEST(ServiceContainer, CountsBuiltInsAndRegistrations) {
    ServiceContainer container;
    // A new container already counts three built-in services. Expected counts elsewhere are
    // therefore 3 plus the services added, for example 4 after one registration.
    EXPECT_EQ(container.Count(), 3);
    ServiceDescriptor<A> descriptor(ServiceLifetime::Singleton, {ServiceBinding{engine::TypeOf<IF>()}});
    container.AddService(descriptor);
    EXPECT_EQ(container.Count(), 4);
    EXPECT_TRUE(container.RemoveService(descriptor));
    EXPECT_EQ(container.Count(), 3);
    EXPECT_EQ(GetService<IF>(container), nullptr);
    // Removing a descriptor that is no longer there reports false instead of throwing.
    EXPECT_FALSE(container.RemoveService(descriptor));
}

// Each case adds one descriptor and tries to remove it with another that matches fully or differs
// in a single part. Lifetime, instance, factory and binding options all take part in the
// comparison.
TEST(ServiceContainer, RemoveNeedsAnEqualDescriptor) {
    auto instance = std::make_shared<A>();
    TypedFactory<A> factory = [](IServiceProvider&) { return std::make_shared<A>(); };
    const std::vector<ServiceBinding> bound{ServiceBinding{engine::TypeOf<IF>()}};
    // Same abstraction as in bound, so the options case differs in nothing but the exclusive flag.
    const std::vector<ServiceBinding> exclusive{ServiceBinding{engine::TypeOf<IF>(), ServiceBindingOptions::Exclusive}};

    struct Case {
        const char* name;
        ServiceDescriptor<A> registered;
        ServiceDescriptor<A> removal;
        bool removed;
    };
    // In the instance case both descriptors hold an A, and A has no data to differ in, so the
    // refusal shows that instances are compared by identity.
    const Case cases[] = {
        {"same", {ServiceLifetime::Scoped, bound, factory}, {ServiceLifetime::Scoped, bound, factory}, true},
        {"lifetime", {ServiceLifetime::Scoped, bound}, {ServiceLifetime::Transient, bound}, false},
        {"instance", {instance, bound}, {std::make_shared<A>(), bound}, false},
        {"factory", {ServiceLifetime::Scoped, bound, factory}, {ServiceLifetime::Scoped, bound}, false},
        {"options", {ServiceLifetime::Scoped, bound}, {ServiceLifetime::Scoped, exclusive}, false},
    };
    for (const auto& c : cases) {
        ServiceContainer container;
        container.AddService(c.registered);
        EXPECT_EQ(container.RemoveService(c.removal), c.removed) << c.name;
        // A refused removal must leave the service in place: 3 built-ins plus 1 gives 4, while a
        // successful one returns to 3.
        EXPECT_EQ(container.Count(), c.removed ? 3 : 4) << c.name;
    }
}

// Uniqueness goes by implementation type, not by abstraction: A is refused a second time even
// though IG is still free.
TEST(ServiceContainer, OneServicePerImplementationType) {
    ServiceContainer container;
    AddSingletonService<A, IF>(container);
    EXPECT_EQ(MessageOf([&] { AddSingletonService<A, IG>(container); }),
              "Unable to add a new service of type 'IocTest.A'. The service container already contains a service "
              "with the same type.");
    // The refused call must leave no trace, so IG stays unbound although the service it asked for
    // was of a known type.
    EXPECT_EQ(GetService<IG>(container), nullptr);
}

TEST(ServiceContainer, ExclusiveBindings) {
    ServiceContainer container;
    // BindTo only collects bindings on the descriptor; the container is touched by AsSingleton.
    // That is why the conflict below is expected from AsSingleton and the descriptor can be
    // prepared outside the checked action.
    auto a = CreateService<A>(container).BindTo<IF>(ServiceBindingOptions::Exclusive);
    a.AsSingleton();
    // The free abstraction IG comes before the reserved IF on purpose of the check below: if
    // bindings were applied one by one until the conflict, IG would stay bound to a service that
    // was refused.
    auto refused = CreateService<B>(container).BindTo<IG>().BindTo<IF>();
    EXPECT_EQ(MessageOf([&] { refused.AsSingleton(); }),
              "Unable to make a binding between a service of type 'IocTest.B' and a service abstraction of type "
              "'IocTest.IF' because the abstraction is already reserved by another service and marked as exclusive.");
    // Three built-ins plus A; B was not counted.
    EXPECT_EQ(container.Count(), 4);
    EXPECT_EQ(GetService<IG>(container), nullptr) << "refused service must not be bound anywhere";

    // Once the owner is gone, the abstraction is open again, exclusively or not.
    EXPECT_TRUE(container.RemoveService(a));
    CreateService<B>(container).BindTo<IF>(ServiceBindingOptions::Exclusive).AsSingleton();
    EXPECT_NE(GetService<IF>(container), nullptr);

    // The opposite order: here an ordinary binding exists first, and it is the later exclusive
    // request that must be refused, with its own message.
    ServiceContainer open;
    AddSingletonService<A, IF>(open);
    EXPECT_EQ(MessageOf([&] { AddSingletonService<B, IF>(open, ServiceBindingOptions::Exclusive); }),
              "Unable to make an exclusive binding between a service of type 'IocTest.B' and a service abstraction of "
              "type 'IocTest.IF' because the abstraction is already reserved by other services.");
}

TEST(ServiceContainer, LastBoundWinsAndListsKeepBindingOrder) {
    ServiceContainer container;
    AddSingletonService<A, IF>(container);
    auto b = CreateService<B>(container).BindTo<IF>();
    b.AsSingleton();

    // Both services are bound to IF. A single lookup answers with the latest, B, while the list
    // returns both in binding order, A at index 0 and B at index 1.
    EXPECT_NE(std::dynamic_pointer_cast<B>(GetService<IF>(container)), nullptr);
    auto all = GetServices<IF>(container);
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<A>((*all)[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<B>((*all)[1]), nullptr);

    // A constructor parameter of the list shape receives the same list.
    AddTransientService<NeedsAll, NeedsAll>(container);
    EXPECT_EQ(GetService<NeedsAll>(container)->all.size(), 2u);

    // Removing the latest binding uncovers the one before it, so IF falls back to A even though B
    // had already been resolved through IF.
    EXPECT_TRUE(container.RemoveService(b));
    EXPECT_NE(std::dynamic_pointer_cast<A>(GetService<IF>(container)), nullptr);

    EXPECT_EQ(GetServices<IG>(container), nullptr) << "nothing bound gives nothing, not an empty list";
    // The required list lookup names the element type in its error, not the list type, so both
    // required forms raise the same text.
    EXPECT_EQ(MessageOf([&] { GetRequiredServices<IG>(container); }), "There is no service of type 'IocTest.IG'.");
    EXPECT_EQ(MessageOf([&] { GetRequiredService<IG>(container); }), "There is no service of type 'IocTest.IG'.");
}

TEST(ServiceContainer, UntypedListLookupsByElementType) {
    ServiceContainer container;
    // The untyped lookups take the element type, here IUntyped, and work out the list type
    // themselves.
    const engine::TypeId element = engine::TypeOf<IUntyped>();
    EXPECT_FALSE(GetServices(container, element));
    EXPECT_EQ(MessageOf([&] { GetRequiredServices(container, element); }),
              "There is no service of type '" + element.DisplayName() + "'.");
    CreateService<U1>(container).BindTo<IUntyped>().AsSingleton();
    CreateService<U2>(container).BindTo<IUntyped>().AsSingleton();
    const engine::ObjectPtr found = GetRequiredServices(container, element);
    ASSERT_TRUE(found);
    // The result carries its runtime type, and that type must be described as a collection of
    // IUntyped. Only then can As below recover the typed list.
    EXPECT_EQ(found.Type().Info().Collection()->element, element);
    const auto list = found.As<ServiceList<IUntyped>>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<U1>((*list)[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<U2>((*list)[1]), nullptr);
}

// A miss must not be remembered: the first lookup of IG finds nothing, and the same container must
// still answer once A is bound.
TEST(ServiceContainer, UnboundLookupThenRegistration) {
    ServiceContainer container;
    EXPECT_EQ(GetService<IG>(container), nullptr);
    AddSingletonService<A, IG>(container);
    EXPECT_NE(GetService<IG>(container), nullptr);
}

// Three containers with growing sets of registrations show the choice: the widest constructor that
// can be satisfied wins, a shorter one is used when a parameter is missing, and two satisfiable
// constructors that do not cover each other are an error.
TEST(ServiceContainer, ConstructorSelection) {
    {
        ServiceContainer container;
        AddSingletonService<A, A>(container);
        AddSingletonService<B, B>(container);
        AddTransientService<TwoWays, TwoWays>(container);
        auto built = GetService<TwoWays>(container);
        EXPECT_NE(built->b, nullptr) << "(A, B) is chosen when both are registered";
    }
    {
        ServiceContainer container;
        AddSingletonService<A, A>(container);
        AddTransientService<TwoWays, TwoWays>(container);
        auto built = GetService<TwoWays>(container);
        EXPECT_NE(built->a, nullptr);
        EXPECT_EQ(built->b, nullptr) << "(A) is chosen when only A is registered";
    }
    {
        ServiceContainer container;
        AddSingletonService<A, A>(container);
        AddSingletonService<B, B>(container);
        AddSingletonService<C, C>(container);
        AddTransientService<Ambiguous, Ambiguous>(container);
        EXPECT_EQ(MessageOf([&] { GetService<Ambiguous>(container); }),
                  "Unable to activate type 'IocTest.Ambiguous'. The following constructors are ambiguous:\n"
                  "Ambiguous(IocTest.A, IocTest.B)\nAmbiguous(IocTest.C)");
    }
}

TEST(ServiceContainer, ActivationErrors) {
    ServiceContainer container;
    // Registering the two services succeeds despite the cycle, because nothing is built until a
    // lookup. The error then lists the path from the requested type back to itself.
    AddSingletonService<X, X>(container);
    AddSingletonService<Y, Y>(container);
    EXPECT_EQ(MessageOf([&] { GetService<X>(container); }),
              "A circular dependency was detected for the service of type 'IocTest.X'.\n"
              "IocTest.X ->\nIocTest.Y ->\nIocTest.X");

    AddSingletonService<NoConstructor, NoConstructor>(container);
    EXPECT_EQ(MessageOf([&] { GetService<NoConstructor>(container); }),
              "A suitable constructor for type 'IocTest.NoConstructor' could not be located. Ensure the type is "
              "concrete and services are registered for all parameters of a public constructor.");

    // Both constructors of TwoWays need an A, and none is registered yet, so neither can be used.
    // This differs from NoConstructor, which has no candidate at all.
    AddSingletonService<TwoWays, TwoWays>(container);
    EXPECT_EQ(MessageOf([&] { GetService<TwoWays>(container); }),
              "No constructor for type 'IocTest.TwoWays' can be instantiated using services from the service "
              "container and default values.");
    // A failed build stores nothing: the next lookup tries again.
    AddSingletonService<A, A>(container);
    // B is still missing, so this succeeds through the (A) constructor.
    EXPECT_NE(GetService<TwoWays>(container), nullptr);
}

// The same unsatisfied TwoWays that raises an error in ActivationErrors is built here, because the
// option lets a missing parameter take its default value, a null shared_ptr.
TEST(ServiceContainer, InjectsDefaultsWhenAllowed) {
    ServiceContainerOptions options;
    options.AllowToInjectDefaults = true;
    ServiceContainer container(options);
    AddTransientService<TwoWays, TwoWays>(container);
    auto built = GetService<TwoWays>(container);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->a, nullptr);
}

TEST(ServiceContainer, LifetimesAndScopes) {
    ServiceContainer container;
    AddSingletonService<A, A>(container);
    AddTransientService<B, B>(container);
    AddScopedService<C, C>(container);
    EXPECT_EQ(GetService<A>(container), GetService<A>(container));
    // Both results live until the comparison ends, so two transient objects cannot share an
    // address by reuse of freed memory.
    EXPECT_NE(GetService<B>(container), GetService<B>(container));
    EXPECT_EQ(GetService<C>(container), GetService<C>(container)) << "scoped through the container is cached in root";

    auto scope = container.CreateScope();
    auto scoped = GetService<C>(*scope);
    EXPECT_EQ(scoped, GetService<C>(*scope));
    // The container's own lookups go to the root scope, so a child scope has its own C beside the
    // one cached there.
    EXPECT_NE(scoped, GetService<C>(container));
    EXPECT_EQ(GetService<A>(*scope), GetService<A>(container)) << "singletons live in the root scope";

    // The built-in abstractions answer with the engine, also from a child scope.
    auto provider = GetService<IServiceProvider>(container);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(GetService<A>(*provider), GetService<A>(container));
    // The built-in container service is the inner engine object, not the ServiceContainer that
    // wraps it, hence the comparison with Engine().
    EXPECT_EQ(GetService<IServiceContainer>(*scope).get(), &container.Engine());
    EXPECT_NE(GetService<IServiceScopeFactory>(container), nullptr);

    scope->Dispose();
    // A lookup through a disposed scope raises an error that names IServiceProvider, while a
    // disposed container names IServiceContainer.
    EXPECT_NE(MessageOf([&] { GetService<C>(*scope); }).find("'IServiceProvider'"), std::string::npos);
}

// One counter separates both lifetimes by adding 1 per singleton build and 10 per transient build.
// Three rounds give 1 + 3 * 10 = 31; a singleton factory run on each lookup would give 33.
TEST(ServiceContainer, FactoriesRunPerLifetime) {
    int calls = 0;
    TypedFactory<A> factory = [&calls](IServiceProvider&) {
        ++calls;
        return std::make_shared<A>();
    };
    ServiceContainer container;
    AddSingletonService<A, A>(container, factory);
    AddTransientService<B, B>(container, TypedFactory<B>([&calls](IServiceProvider&) {
                                  calls += 10;
                                  return std::make_shared<B>();
                              }));
    for (int i = 0; i < 3; ++i) {
        GetService<A>(container);
        GetService<B>(container);
    }
    EXPECT_EQ(calls, 1 + 30);
}

TEST(ServiceContainer, DisposesCapturedServicesNewestFirst) {
    // The log is shared by the whole process, so entries from earlier disposals must go first.
    Disposable::Log().clear();
    // This object is handed to the container ready-made. Its name must be missing from the log
    // afterwards, since the container disposes what it built and not what it was given.
    auto registered = std::make_shared<Disposable>("registered");
    {
        ServiceContainer container;
        AddSingletonService<First, First>(container);
        AddSingletonService<Second, Second>(container);
        AddSingletonService<Disposable, Disposable>(container, registered);
        // Services are built on first lookup, so these calls fix the creation order as First, then
        // Second, and disposal must run the other way.
        GetService<First>(container);
        GetService<Second>(container);
        GetService<Disposable>(container);
        container.Dispose();
        // The second call must do nothing; otherwise names would appear twice in the log checked
        // next.
        container.Dispose();
        EXPECT_EQ(Disposable::Log(), (std::vector<std::string>{"Second", "First"}));
        for (const auto& action :
             std::vector<std::function<void()>>{[&] { GetService<A>(container); }, [&] { container.CreateScope(); },
                                                [&] { AddSingletonService<A, A>(container); }}) {
            // If an action did not throw, MessageOf would return its marker, which lacks this
            // name, so the check would fail as well.
            EXPECT_NE(MessageOf(action).find("'IServiceContainer'"), std::string::npos);
        }
    }
}

TEST(ServiceContainer, RemovalKeepsTheInstanceCachedUnderTheImplementationType) {
    ServiceContainer container;
    ServiceDescriptor<A> descriptor(ServiceLifetime::Singleton, {ServiceBinding{engine::TypeOf<A>()}});
    container.AddService(descriptor);
    // Opened before the removal, so the last lookups can show what an already existing child scope
    // sees.
    auto scope = container.CreateScope();
    // This lookup builds the singleton and caches it in the root scope, which is what the rest of
    // the test depends on.
    auto old = GetService<A>(container);
    ASSERT_TRUE(container.RemoveService(descriptor));
    EXPECT_EQ(GetService<A>(container), nullptr);
    int calls = 0;
    // The new service has the same implementation type as the removed one, so the lookup meets the
    // cached instance before it needs the factory. The counter staying at 0 proves the factory
    // never ran.
    AddSingletonService<A, A>(container, TypedFactory<A>([&calls](IServiceProvider&) {
                                  ++calls;
                                  return std::make_shared<A>();
                              }));
    EXPECT_EQ(GetService<A>(container), old) << "the root scope still holds the removed service's instance";
    EXPECT_EQ(GetService<A>(*scope), old) << "a singleton is cached in the root scope whatever the lookup's scope";
    EXPECT_EQ(calls, 0);
}

TEST(ServiceContainer, FluentImplementationTypes) {
    ServiceContainer container;
    auto derived = std::make_shared<DerivedA>();
    // The pointer is passed as an IF, so DerivedA can be found only from the object's runtime
    // type. That needs DerivedA to be registered, which the constant near the top of the namespace
    // ensures.
    auto plain = CreateService(container, engine::ObjectPtr::From(std::static_pointer_cast<IF>(derived))).BindTo<IF>();
    plain.Apply();
    EXPECT_EQ(plain.ImplementationType(), engine::TypeOf<DerivedA>()) << "the plain form takes the runtime type";

    ServiceContainer typed;
    auto descriptor = CreateService<A>(typed, derived).BindTo<IG>();
    descriptor.AsSingleton();
    EXPECT_EQ(descriptor.ImplementationType(), engine::TypeOf<A>()) << "the generic form keeps its type argument";
    // IG is the second base of A and may lie at a different address than the start of the object,
    // so the expected pointer is converted to IG before comparing.
    EXPECT_EQ(GetService<IG>(typed).get(), static_cast<IG*>(derived.get()));
}

TEST(ServiceContainer, RefusesUnknownModes) {
    ServiceContainerOptions options;
    options.Mode = static_cast<ServiceContainerMode>(1);
    // The refusal comes from the constructor itself, and its text is just the name of the rejected
    // option.
    EXPECT_EQ(MessageOf([&] { ServiceContainer container(options); }), "Mode");
}

TEST(ServiceContainer, ValidateChecksDescriptors) {
    struct Case {
        const char* name;
        // The untyped descriptor takes its implementation type as a runtime value, so a case can
        // pass an empty TypeId or a type that does not fit its binding.
        ServiceDescriptor<> descriptor;
        std::string message;
    };
    const Case cases[] = {
        {"no type",
         {ServiceLifetime::Singleton, engine::TypeId(), {ServiceBinding{engine::TypeOf<IF>()}}},
         "Value cannot be null."},
        {"no bindings", {ServiceLifetime::Singleton, engine::TypeOf<A>(), {}}, "Bindings is null or empty."},
        {"abstract",
         {ServiceLifetime::Singleton, engine::TypeOf<IAbstract>(), {ServiceBinding{engine::TypeOf<IAbstract>()}}},
         "Cannot instantiate implementation type 'IocTest.IAbstract'."},
        {"not bound",
         {ServiceLifetime::Singleton, engine::TypeOf<A>(), {ServiceBinding{engine::TypeOf<C>()}}},
         "A service of type 'IocTest.A' cannot be resolved by type 'IocTest.C'. Ensure the service of type "
         "'IocTest.A' inherits all required abstractions."},
        {"good",
         {ServiceLifetime::Singleton, engine::TypeOf<A>(), {ServiceBinding{engine::TypeOf<IF>()}}},
         "<no error>"},
    };
    for (const auto& c : cases) {
        // Validates the entity directly, without a container, so no registration rule can
        // interfere with the result.
        const std::string message = MessageOf([&] { ServiceEntity(c.descriptor).Validate(); });
        // Only the start of the message is compared, so longer text is accepted. A message shorter
        // than expected is returned whole by substr and then fails the comparison.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.name;
    }
}
