/*
 * Checks the registry that describes types at run time: names, bases, constructors, fields,
 * methods, enums, collection shapes and start-up declarations. Fixture types come first, then
 * their registrations, then tests that reach them through TypeOf or by name. Values travel in Any
 * and objects in ObjectPtr, so much of the checking is about getting back the right type and the
 * right subobject. Valve is the main fixture; its static field is changed by one test, so others
 * must not rely on its value.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/meta/TypeRegistry.h"

using namespace engine;

namespace Fixture::Pipes {

// Has a pure virtual method, so the registry can describe it but has nothing to construct.
struct IFlow {
    virtual ~IFlow() = default;
    virtual int Flow() const = 0;
};
struct INamed {
    virtual ~INamed() = default;
    virtual std::string Label() const = 0;
};
// Its single field lets the tests check that a derived type also lists and reaches inherited
// fields.
struct Part {
    virtual ~Part() = default;
    int id = 1;
};
// Several bases: the interfaces sit at different offsets inside the object.
struct Valve : Part, IFlow, INamed {
    Valve() = default;
    // Not explicit, so a plain int converts to a Valve.
    Valve(int a) : angle(a) {}
    Valve(int a, std::string n) : angle(a), name(std::move(n)) {}
    int Flow() const override { return angle; }
    std::string Label() const override { return name; }
    void Open() { ++opened; }
    // Turn, Rename and Scale each take one argument of a different kind: int, string and float.
    void Turn(int by) { angle += by; }
    void Rename(std::string n) { name = std::move(n); }
    // The cast back to int drops the fraction, rounding toward zero.
    void Scale(float f) { angle = static_cast<int>(static_cast<float>(angle) * f); }

    int angle = 0;
    std::string name = "valve";
    std::vector<int> steps;
    int opened = 0;
    static int created;
};
// A static member that is not inline needs one definition outside the class, or linking fails.
int Valve::created = 0;

struct Outlet {
    struct Slot {};
};

// The values have gaps, so an entry's index and its value cannot be confused: Lava is entry 1 with
// value 3.
enum class Liquid { Water = 0, Lava = 3, Oil = 7 };
// Single bits can be combined, and All is the union 1 | 2 | 4 = 7, which gives that combination a
// name of its own.
enum class Mode { None = 0, Ads = 1, Sound = 2, Haptics = 4, All = 7 };

// A user container shown as an array of its element.
struct Slots {
    std::vector<int> items;
    void push_back(int v) { items.push_back(v); }
    std::size_t size() const { return items.size(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

// Service declares start-up data, DerivedService takes it over, and OwnService replaces it.
struct Service {};
struct DerivedService : Service {};
struct OwnService : Service {};

ENGINE_DECLARE_TYPE(Valve);
ENGINE_REGISTER_TYPE_INLINE(IFlow) {
    r.Name("Fixture.Pipes.IFlow").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(INamed) {
    r.Name("Fixture.Pipes.INamed").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(Part) {
    r.Name("Fixture.Pipes.Part").Field("id", &Part::id);
}
ENGINE_REGISTER_TYPE_INLINE(Outlet::Slot) {
    // The plus sign marks a nested type in the full name. The module is what may follow the comma
    // in a lookup by name.
    r.Name("Fixture.Pipes.Outlet+Slot").Module("Fixture");
}
ENGINE_REGISTER_TYPE_INLINE(Liquid) {
    r.Name("Fixture.Pipes.Liquid").Value("Water", Liquid::Water).Value("Lava", Liquid::Lava).Value("Oil", Liquid::Oil);
}
ENGINE_REGISTER_TYPE_INLINE(Mode) {
    r.Name("Fixture.Pipes.Mode").Flags();
    r.Value("None", Mode::None).Value("Ads", Mode::Ads).Value("Sound", Mode::Sound);
    r.Value("Haptics", Mode::Haptics).Value("All", Mode::All);
}
ENGINE_REGISTER_TYPE_INLINE(Slots) {
    // Registered as an array of int, so it is displayed as int[] and not by the name given here.
    r.Name("Fixture.Pipes.Slots").SequenceShape<int>(CollectionKind::Array);
}
ENGINE_REGISTER_TYPE_INLINE(Service) {
    // The first type argument becomes the binding and the one after it a dependency; the number is
    // the order.
    r.Name("Fixture.Pipes.Service").StartUp<IFlow, INamed>(-250);
}
ENGINE_REGISTER_TYPE_INLINE(DerivedService) {
    r.Name("Fixture.Pipes.DerivedService").Base<Service>();
}
ENGINE_REGISTER_TYPE_INLINE(OwnService) {
    // No type arguments here, so this declaration has an order but neither a binding nor
    // dependencies.
    r.Name("Fixture.Pipes.OwnService").Base<Service>().StartUp(5).ExecutionOrder(-100);
}

// The usual form: declared in the header, registered in the source file.
ENGINE_REGISTER_TYPE(Valve) {
    // The base and both interfaces are named explicitly; the conversion, assignability and
    // inherited-field tests depend on these entries.
    r.Name("Fixture.Pipes.Valve").Base<Part>().Interface<IFlow>().Interface<INamed>();
    // The constructors are listed in an order that differs from the class, and it is this order
    // that the registry reports.
    r.Constructor<int, std::string>().Constructor<>().Constructor<int>();
    // The member opened is left unregistered, so it is missing from the field list the tests
    // expect.
    r.Field("angle", &Valve::angle).Field("name", &Valve::name).Field("steps", &Valve::steps);
    r.StaticField("created", &Valve::created);
    r.Method("Open", &Valve::Open).Method("Turn", &Valve::Turn).Method("Rename", &Valve::Rename);
    r.Method("Scale", &Valve::Scale);
}

}  // namespace Fixture::Pipes

using namespace Fixture::Pipes;

TEST(TypeRegistry, IdsCompareHashAndFollowHeldTypes) {
    // Const and references do not change the id, and a shared pointer has the id of the type it
    // points to.
    EXPECT_EQ(TypeOf<Valve>(), TypeOf<const Valve&>());
    EXPECT_EQ(TypeOf<std::shared_ptr<IFlow>>(), TypeOf<IFlow>());
    EXPECT_NE(TypeOf<Valve>(), TypeOf<Part>());
    EXPECT_EQ(std::hash<TypeId>()(TypeOf<int>()), std::hash<TypeId>()(TypeOf<int>()));
    EXPECT_FALSE(TypeId().IsValid());
    EXPECT_EQ(TypeOf<ObjectPtr>(), TypeOf<Any>());
}

TEST(TypeRegistry, DisplayNames) {
    struct Row {
        TypeId type;
        const char* display;
    };
    // The two 64-bit rows must read alike, although std::int64_t is a different C++ type from long
    // long on some platforms. Containers are displayed with the display names of their elements,
    // to any depth shown here.
    const std::vector<Row> rows = {
        {TypeOf<int>(), "int"},
        {TypeOf<long long>(), "long"},
        {TypeOf<std::int64_t>(), "long"},
        {TypeOf<unsigned>(), "uint"},
        {TypeOf<std::string>(), "string"},
        {TypeOf<bool>(), "bool"},
        {TypeOf<float>(), "float"},
        {TypeOf<double>(), "double"},
        {TypeOf<void>(), "void"},
        {TypeOf<Any>(), "object"},
        {TypeOf<Valve>(), "Fixture.Pipes.Valve"},
        {TypeOf<Outlet::Slot>(), "Fixture.Pipes.Outlet.Slot"},
        {TypeOf<std::vector<int>>(), "List<int>"},
        {TypeOf<std::map<std::string, std::vector<Valve>>>(), "Map<string, List<Fixture.Pipes.Valve>>"},
        {TypeOf<ReadOnlyList<std::shared_ptr<IFlow>>>(), "ReadOnlyList<Fixture.Pipes.IFlow>"},
        {TypeOf<Slots>(), "int[]"},
        {TypeOf<Vector3>(), "Vector3"},
        {TypeOf<Guid>(), "Guid"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.type.DisplayName(), r.display);
    // One nested type has three spellings: the full name keeps the plus, the display name uses a
    // dot, and the short name is only the last part.
    EXPECT_EQ(TypeOf<Outlet::Slot>().FullName(), "Fixture.Pipes.Outlet+Slot");
    EXPECT_EQ(TypeOf<Outlet::Slot>().Name(), "Slot");
    EXPECT_EQ(TypeOf<Valve>().Name(), "Valve");
}

TEST(TypeRegistry, LookupByNameAndModule) {
    // The lookups below pass only strings, so the types are registered first and the test does not
    // depend on another one having used them.
    TypeRegistry::EnsureRegistered<Valve, Outlet::Slot>();
    EXPECT_EQ(TypeRegistry::FindByName("Fixture.Pipes.Valve"), TypeOf<Valve>());
    EXPECT_EQ(TypeRegistry::FindByName("Fixture.Pipes.Outlet+Slot, Fixture"), TypeOf<Outlet::Slot>());
    // The type exists, but a module that does not match makes the lookup fail.
    EXPECT_FALSE(TypeRegistry::FindByName("Fixture.Pipes.Outlet+Slot, Other"));
    EXPECT_FALSE(TypeRegistry::FindByName("Fixture.Pipes.Missing"));
    EXPECT_EQ(TypeRegistry::FindBySimpleName("Valve"), TypeOf<Valve>());
    // Captures the log because a failed creation shows in two ways: a null result and a message
    // containing the requested name.
    CaptureLog log;
    EXPECT_TRUE(TypeRegistry::CreateByName("Fixture.Pipes.Nope").IsNull());
    EXPECT_TRUE(log->Contains("Fixture.Pipes.Nope"));
    EXPECT_TRUE(TypeRegistry::CreateByName("Fixture.Pipes.IFlow").IsNull());  // abstract: nothing to call
    // Registered at start-up by its own source file, never named here by type.
    const ObjectPtr loose = TypeRegistry::CreateByName("Fixture.Loose.OnlyByName");
    // The value 7 is the member's default initializer, so finding it shows that a real object was
    // constructed.
    ASSERT_TRUE(loose);
    EXPECT_EQ(std::any_cast<int>(loose.Type().Info().FindField("value")->GetFrom(loose)), 7);
    const ObjectPtr made = TypeRegistry::CreateByName("Fixture.Pipes.Valve");
    ASSERT_TRUE(made);
    EXPECT_EQ(made.Type(), TypeOf<Valve>());
}

TEST(TypeRegistry, AssignabilityThroughBasesAndInterfaces) {
    struct Row {
        TypeId from, to;
        bool assignable;
    };
    // Assignment goes from derived to base and not back, and two interfaces of the same class are
    // unrelated to each other. Any accepts even a plain int, while an invalid id as the target is
    // refused.
    const std::vector<Row> rows = {
        {TypeOf<Valve>(), TypeOf<Valve>(), true},  {TypeOf<Valve>(), TypeOf<IFlow>(), true},
        {TypeOf<Valve>(), TypeOf<INamed>(), true}, {TypeOf<Valve>(), TypeOf<Part>(), true},
        {TypeOf<Part>(), TypeOf<Valve>(), false},  {TypeOf<IFlow>(), TypeOf<INamed>(), false},
        {TypeOf<Valve>(), TypeOf<Any>(), true},    {TypeOf<int>(), TypeOf<Any>(), true},
        {TypeOf<Valve>(), TypeId(), false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TypeRegistry::IsAssignable(r.from, r.to), r.assignable)
            << r.from.DisplayName() << " -> " << r.to.DisplayName();
    EXPECT_TRUE(TypeOf<IFlow>().Info().IsInterface());
    EXPECT_TRUE(TypeOf<IFlow>().Info().IsAbstract());
    // Reports the class base, not one of the interfaces.
    EXPECT_EQ(TypeOf<Valve>().Info().BaseType(), TypeOf<Part>());
}

TEST(TypeRegistry, ObjectsResolveToTheRightSubobject) {
    auto valve = std::make_shared<Valve>(30, "main");
    const ObjectPtr object = ObjectPtr::From(valve);
    EXPECT_EQ(object.Type(), TypeOf<Valve>());
    const std::shared_ptr<INamed> named = object.As<INamed>();
    const std::shared_ptr<IFlow> flow = object.As<IFlow>();
    ASSERT_TRUE(named && flow);
    // INamed is the last base, so its address differs from that of the whole object. The
    // static_cast supplies the correctly adjusted pointer to compare with.
    EXPECT_EQ(named.get(), static_cast<INamed*>(valve.get()));
    EXPECT_EQ(named->Label(), "main");
    EXPECT_EQ(flow->Flow(), 30);
    // A type the object does not have gives null instead of an exception.
    EXPECT_EQ(object.As<OwnService>(), nullptr);
    // Wrapping through an interface still finds the runtime type and the same object.
    const ObjectPtr again = ObjectPtr::From(std::shared_ptr<INamed>(named));
    EXPECT_EQ(again.Type(), TypeOf<Valve>());
    EXPECT_EQ(again, object);
    EXPECT_EQ(TypeRegistry::RuntimeTypeOf<INamed>(*named), TypeOf<Valve>());
}

TEST(TypeRegistry, ConstructorsInDeclarationOrderWithParameterTypes) {
    const auto& ctors = TypeOf<Valve>().Info().Constructors();
    // Asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(ctors.size(), 3u);
    EXPECT_EQ(ctors[0].parameters, (std::vector<TypeId>{TypeOf<int>(), TypeOf<std::string>()}));
    EXPECT_TRUE(ctors[1].parameters.empty());
    EXPECT_EQ(ctors[2].parameters, (std::vector<TypeId>{TypeOf<int>()}));
    // Built from the short type name and the display names of the parameters.
    EXPECT_EQ(ctors[0].Signature(), "Valve(int, string)");

    const std::vector<Any> args{Any(12), Any(std::string("side"))};
    const ObjectPtr made = ctors[0].Invoke(args);
    EXPECT_EQ(made.As<IFlow>()->Flow(), 12);
    EXPECT_EQ(made.As<INamed>()->Label(), "side");
    // A wrong number of arguments and a wrong argument type raise different exceptions, so callers
    // can tell them apart.
    EXPECT_THROW(ctors[0].Invoke(std::vector<Any>{Any(1)}), ArgumentException);
    EXPECT_THROW(ctors[2].Invoke(std::vector<Any>{Any(std::string("x"))}), InvalidCastException);
    EXPECT_EQ(ctors[2].Invoke(std::vector<Any>{Any()}).As<Valve>()->angle, 0);  // nothing: the default
    // A default-constructible class with no declared constructor gets the parameterless one.
    EXPECT_TRUE(TypeOf<DerivedService>().Info().CanCreate());
    EXPECT_FALSE(TypeOf<IFlow>().Info().CanCreate());
}

TEST(TypeRegistry, FieldsInDeclarationOrderWithGetAndSet) {
    const TypeInfo& info = TypeOf<Valve>().Info();
    std::vector<std::string> names;
    for (const FieldInfo* f : info.AllFields()) names.push_back(f->name);
    // The field inherited from Part comes first, followed by Valve's own in the order of
    // registration, with the static one included.
    EXPECT_EQ(names, (std::vector<std::string>{"id", "angle", "name", "steps", "created"}));

    Valve v;
    const FieldInfo* angle = info.FindField("angle");
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->type, TypeOf<int>());
    angle->Set(&v, Any(45));
    EXPECT_EQ(std::any_cast<int>(angle->Get(&v)), 45);
    // A string is not parsed into an int. The failed call must also leave the field alone, which
    // is why 45 is checked again afterwards.
    EXPECT_THROW(angle->Set(&v, Any(std::string("45"))), InvalidCastException);
    EXPECT_EQ(v.angle, 45);

    const FieldInfo* steps = info.FindField("steps");
    // Builds the list through the shape alone, as code that knows only the field's type id would
    // do: create it empty, append, then store the whole value.
    Any list = steps->type.Info().Collection()->createEmpty();
    steps->type.Info().Collection()->append(list, Any(3));
    steps->Set(&v, list);
    EXPECT_EQ(v.steps, std::vector<int>{3});

    const ObjectPtr object = ObjectPtr::From(std::make_shared<Valve>());
    const FieldInfo* id = info.FindField("id");  // inherited: the pointer is adjusted to the base
    ASSERT_NE(id, nullptr);
    id->SetOn(object, Any(9));
    EXPECT_EQ(object.As<Valve>()->id, 9);

    const FieldInfo* created = info.FindField("created");
    EXPECT_TRUE(created->isStatic);
    // A static field belongs to no object, so null is passed in its place.
    created->Set(nullptr, Any(4));
    EXPECT_EQ(Valve::created, 4);
    EXPECT_EQ(info.FindField("missing"), nullptr);
}

TEST(TypeRegistry, CoreValueTypesHaveTheirFields) {
    std::vector<std::string> names;
    for (const FieldInfo* f : TypeOf<Bounds>().Info().AllFields()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"center", "size"}));
    Bounds b;
    const TypeInfo& vec = TypeOf<Vector3>().Info();
    // Address yields a pointer to the size inside b, which then serves as the object for the field
    // z. The write therefore lands in b itself and not in a copy.
    vec.FindField("z")->Set(TypeOf<Bounds>().Info().FindField("size")->Address(&b), Any(2.5f));
    EXPECT_EQ(b.size.z, 2.5f);
    EXPECT_EQ(TypeOf<Quaternion>().Info().Fields().size(), 4u);
}

TEST(TypeRegistry, MethodsByName) {
    Valve v;
    const TypeInfo& info = TypeOf<Valve>().Info();
    info.FindMethod("Open")->Invoke(&v);
    // The order of the calls shows in the result: 0 + 5 = 5, then 5 * 2 = 10. Scaling first would
    // end at 5.
    info.FindMethod("Turn")->Invoke(&v, Any(5));
    info.FindMethod("Rename")->Invoke(&v, Any(std::string("hot")));
    info.FindMethod("Scale")->Invoke(&v, Any(2.0f));
    EXPECT_EQ(v.opened, 1);
    EXPECT_EQ(v.angle, 10);
    EXPECT_EQ(v.name, "hot");
    EXPECT_EQ(info.FindMethod("Turn")->argument, MethodArgument::Int);
    EXPECT_EQ(info.FindMethod("Rename")->argument, MethodArgument::String);
    EXPECT_EQ(info.FindMethod("Scale")->argument, MethodArgument::Float);
    // The name exists, but the argument kind must match as well, and Turn takes an int.
    EXPECT_EQ(info.FindMethod("Turn", MethodArgument::String), nullptr);
}

TEST(TypeRegistry, EnumTables) {
    const EnumInfo& liquid = *TypeOf<Liquid>().Info().Enum();
    ASSERT_EQ(liquid.Entries().size(), 3u);
    EXPECT_EQ(liquid.Entries()[1].name, "Lava");
    struct Row {
        const char* text;
        bool ignoreCase;
        bool ok;
        std::int64_t value;
    };
    // Names must match in full, with surrounding blanks ignored and case ignored only on request.
    // Numbers are accepted even without an entry, as 42 and -1 show, but trailing characters are
    // not.
    const std::vector<Row> rows = {
        {"Lava", false, true, 3}, {"lava", false, false, 0}, {"lava", true, true, 3}, {" Oil ", false, true, 7},
        {"7", false, true, 7},    {"42", false, true, 42},   {"-1", false, true, -1}, {"", false, false, 0},
        {"Lav", true, false, 0},  {"3x", false, false, 0},
    };
    for (const Row& r : rows) {
        std::int64_t v = 0;
        EXPECT_EQ(liquid.TryParse(r.text, r.ignoreCase, v), r.ok) << r.text;
        // After a failed parse the output is not compared, so the 0 in those rows is only a
        // filler.
        if (r.ok) {
            EXPECT_EQ(v, r.value) << r.text;
        }
    }
    EXPECT_THROW(liquid.Parse("Milk"), ArgumentException);
    EXPECT_EQ(liquid.ToString(7), "Oil");
    // No entry has the value 5, so the number itself is printed.
    EXPECT_EQ(liquid.ToString(5), "5");
    // The box must hold the enum type itself; any_cast would throw if it held the underlying
    // integer.
    EXPECT_EQ(std::any_cast<Liquid>(liquid.Box(3)), Liquid::Lava);
    EXPECT_EQ(liquid.Unbox(Any(Liquid::Oil)), 7);

    const EnumInfo& mode = *TypeOf<Mode>().Info().Enum();
    EXPECT_TRUE(mode.IsFlags());
    // 3 is 1 | 2, listed by name. An entry that matches the whole value wins over such a list, so
    // 7 prints as All.
    EXPECT_EQ(mode.ToString(3), "Ads, Sound");
    EXPECT_EQ(mode.ToString(7), "All");
    EXPECT_EQ(mode.ToString(0), "None");
    // 9 is 1 + 8, and no entry covers the 8, so the whole value falls back to digits instead of
    // printing Ads alone.
    EXPECT_EQ(mode.ToString(9), "9");
    // The names are combined bit by bit: 1 | 4 = 5.
    EXPECT_EQ(mode.Parse("Ads, Haptics"), 5);

    EXPECT_EQ(EnumValue::Of(Liquid::Lava), EnumValue::Of(Liquid::Lava));
    // Both sides hold 3, but the enum type is part of the identity.
    EXPECT_FALSE(EnumValue::Of(Liquid::Lava) == (EnumValue{TypeOf<Mode>(), 3}));
    EXPECT_EQ(EnumValue::Of(Mode::Sound).ToString(), "Sound");
}

TEST(TypeRegistry, CollectionShapes) {
    struct Row {
        TypeId type;
        CollectionKind kind;
        TypeId element;
    };
    // For a map, the element is the mapped type; the key type is kept separately.
    const std::vector<Row> rows = {
        {TypeOf<std::vector<std::string>>(), CollectionKind::List, TypeOf<std::string>()},
        {TypeOf<std::set<int>>(), CollectionKind::Set, TypeOf<int>()},
        {TypeOf<std::map<int, Valve>>(), CollectionKind::Map, TypeOf<Valve>()},
        {TypeOf<ReadOnlyList<std::shared_ptr<IFlow>>>(), CollectionKind::ReadOnlyList, TypeOf<IFlow>()},
        {TypeOf<ReadOnlyCollection<int>>(), CollectionKind::ReadOnlyCollection, TypeOf<int>()},
        {TypeOf<Enumerable<int>>(), CollectionKind::Enumerable, TypeOf<int>()},
    };
    for (const Row& r : rows) {
        const CollectionShape* shape = r.type.Info().Collection();
        ASSERT_NE(shape, nullptr) << r.type.DisplayName();
        EXPECT_EQ(shape->kind, r.kind) << r.type.DisplayName();
        EXPECT_EQ(shape->element, r.element) << r.type.DisplayName();
    }
    using IntValveMap = std::map<int, Valve>;
    // The alias is needed because the macro would take the comma in std::map<int, Valve> as a
    // separator between arguments.
    EXPECT_EQ(TypeOf<IntValveMap>().Info().Collection()->key, TypeOf<int>());
    EXPECT_EQ(TypeOf<Valve>().Info().Collection(), nullptr);

    // A read-only list of an interface is built from shared objects of the implementation.
    const CollectionShape& flows = *TypeOf<ReadOnlyList<std::shared_ptr<IFlow>>>().Info().Collection();
    Any built = flows.createEmpty();
    // A shared Valve goes in and is stored as a shared IFlow, so the conversion to the interface
    // happens on append.
    flows.append(built, Any(ObjectPtr::Make<Valve>(1)));
    flows.append(built, Any(ObjectPtr::Make<Valve>(2)));
    // Cast to a const reference, so the list is read in place and not copied out of the Any.
    const auto& list = std::any_cast<const ReadOnlyList<std::shared_ptr<IFlow>>&>(built);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[1]->Flow(), 2);
    // OwnService does not implement IFlow, so it cannot become an element.
    EXPECT_THROW(flows.append(built, Any(ObjectPtr::Make<OwnService>())), InvalidCastException);

    const CollectionShape& map = *TypeOf<std::map<std::string, int>>().Info().Collection();
    Any m = map.createEmpty();
    map.insert(m, Any(std::string("a")), Any(1));
    // A second insert with the same key replaces the value, unlike std::map::insert, which keeps
    // the first. The count stays 1 and the value read back is 2.
    map.insert(m, Any(std::string("a")), Any(2));
    EXPECT_EQ(map.count(m), 1u);
    std::vector<int> seen;
    map.forEachPair(m, [&](const Any&, const Any& v) { seen.push_back(std::any_cast<int>(v)); });
    EXPECT_EQ(seen, std::vector<int>{2});
}

TEST(TypeRegistry, StartUpDeclarationIsInheritedUnlessOwn) {
    const StartUpDeclaration* base = TypeOf<Service>().Info().StartUp();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->order, -250);
    EXPECT_EQ(base->bindTo, TypeOf<IFlow>());
    EXPECT_EQ(base->dependencies, (std::vector<TypeId>{TypeOf<INamed>()}));
    // Compares pointers: the derived type returns the very declaration of its base, not a copy.
    EXPECT_EQ(TypeOf<DerivedService>().Info().StartUp(), base);
    const StartUpDeclaration* own = TypeOf<OwnService>().Info().StartUp();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->order, 5);
    // An own declaration replaces the inherited one as a whole. The binding to IFlow is not
    // carried over from Service, even though OwnService names none.
    EXPECT_FALSE(own->bindTo);
    EXPECT_EQ(TypeOf<Valve>().Info().StartUp(), nullptr);
    EXPECT_EQ(TypeOf<OwnService>().Info().ExecutionOrder(), -100);
    // Neither DerivedService nor its base sets an execution order, so it is 0.
    EXPECT_EQ(TypeOf<DerivedService>().Info().ExecutionOrder(), 0);
}
