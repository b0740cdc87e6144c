/*
 * Mirrors the scene's colliders, rigid bodies and joints into a Bullet world, steps it and turns
 * the contacts into component events. A collider is in Bullet either as a part of the body on its
 * own object or as a static object of its own; place() and unplace() move it in and out, and
 * changes to shape, layer, scale or parent go through that pair. fixedStep() first pulls scene
 * changes in with syncTransforms(), then steps, writes the dynamic bodies' poses back, and
 * compares the new pairs with those of the last step to find what to dispatch. Handlers may change
 * the scene while events go out, so pairs are checked again by serial before each delivery.
 */
#include "engine/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/moving_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/trigger_dispatcher.hpp"

namespace engine {
namespace {

PhysicsWorld* gCurrent = nullptr;
uint64_t gRevisions = 0;  // handed out to every world in turn

// What the user pointer of a Bullet object is.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

constexpr float kMaxRayLength = 1.0e5f;

// One bit per layer: layer 3 gives 8. Layer 31 lands on the sign bit and comes out negative, which
// is why PairFilter casts groups back to unsigned before it looks at them.
int groupOf(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }

// The offset is in local axes but already scaled by the caller. At position (5, 0, 0), turned 90
// degrees about Y, an offset of (1, 0, 0) ends up at (5, 0, -1).
btTransform poseOf(const Collider& collider, glm::vec3 offset) {
    const Transform& t = collider.transform();
    const glm::quat rotation = t.rotation();
    return btTransform(toBt(rotation), toBt(t.position() + rotation * offset));
}

// Ray callback that skips triggers unless asked and remembers which compound part it hit.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t layerMask, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {
        // Bullet checks filters both ways; objects take every group, so the mask decides.
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = static_cast<int>(layerMask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers ||
               !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's number as the triangle index. Bullet
        // reports a hit here only when it is nearer than the last one, so part stays in step with
        // the closest hit the base class keeps.
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    bool hitTriggers;
    int part = -1;
};

}  // namespace

// Decides which broadphase pairs get a narrow phase at all.
struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld& owner) : physics(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto g0 = static_cast<uint32_t>(p0->m_collisionFilterGroup);
        const auto g1 = static_cast<uint32_t>(p1->m_collisionFilterGroup);
        // This test has to come before the mask lookup: countr_zero(0) is 32, which is past the
        // last layer.
        if (g0 == 0 || g1 == 0) return false;  // a body with no solid collider
        // Turns the single group bit back into a layer number, 8 into 3, to pick that layer's
        // mask. Looking from one side is enough because ignoreLayerCollision() keeps the matrix
        // symmetric.
        if (!(physics.layerMasks_[std::countr_zero(g0)] & g1)) return false;
        return physics.needsPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsWorld& physics;
};

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld() {
    touch();
    layerMasks_.fill(0xffffffffu);
    filter_ = std::make_unique<PairFilter>(*this);
    // Bullet's default pools hold 4096 manifolds and pair algorithms (some 3.6 MB); a race has
    // well under a hundred pairs at once, and past a pool Bullet allocates as it goes.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    // The Bullet world keeps plain pointers to these parts, so they are made before it and have to
    // outlive it.
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<TriggerDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<MovingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                           config_.get());
    world_->setGravity(toBt(gravity_));
    // Statics sleep and are refreshed only when they move.
    world_->setForceUpdateAllAabbs(false);
    gCurrent = this;
    GameObject::setMoveListener(this);

    // Take in what was enabled before physics existed; bodies first so colliders join them.
    if (World* world = World::current()) {
        for (auto* body : world->findObjectsOfType<RigidBody>())
            if (!body->physics_ && body->isActiveAndEnabled()) addBody(*body);
        for (auto* collider : world->findObjectsOfType<Collider>())
            if (!collider->physics_ && collider->isActiveAndEnabled()) addCollider(*collider);
    }
}

// Joints go first because their constraints refer to the bodies. After that each component is
// reset to the unregistered state, so that its own destructor or disable does not call back into a
// world that is gone.
PhysicsWorld::~PhysicsWorld() {
    // Components outlive us here: leave them unregistered, their Bullet objects out of the world.
    for (auto* j : joints_) {
        unbindJoint(*j);
        j->physics_ = nullptr;
    }
    joints_.clear();
    for (auto* o : moved_) o->clearMoveMark();
    for (auto* c : reshaped_) c->reshapeNoted_ = false;
    if (GameObject::moveListener() == this) GameObject::setMoveListener(nullptr);
    for (auto* c : colliders_) {
        c->gameObject().addPhysicsBelow(-1);
        // A collider that is part of a body has no object of its own in the world; it leaves with
        // the body below.
        if (c->placed_ && !c->body_) world_->removeCollisionObject(c->object_.get());
        c->placed_ = false;
        c->body_ = nullptr;
        c->ownerBody_ = nullptr;
        c->physics_ = nullptr;
        c->awakeNoted_ = false;
    }
    for (auto* b : bodies_) {
        b->gameObject().addPhysicsBelow(-1);
        world_->removeRigidBody(b->body_.get());
        // The btRigidBody stays with its component and can be added to another world later, so it
        // must not keep pointing at the compound freed on the next line or at a collider's shape.
        b->body_->setCollisionShape(b->empty_.get());
        b->compound_.reset();
        b->colliders_.clear();
        b->physics_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
    // A world made later may already have taken over as the current one; then it stays.
    if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return gCurrent; }

const btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() const { return *world_; }

void PhysicsWorld::visitEveryObject(bool on) { world_->everyObject = on; }

// The counter is shared by the worlds, so no two of them hold the same revision: a remembered
// number tells a change of world as well as a change within one. It is raised before use, so 0 is
// never handed out.
void PhysicsWorld::touch() { revision_ = ++gRevisions; }

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    world_->setGravity(toBt(gravity));  // bodies without gravity opted out of the world's
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return (layerMasks_[a & 31] & (1u << (b & 31))) != 0;
}

// Sets or clears the bit on both sides, which also works when a equals b. Layer numbers wrap at
// 32, so 33 means layer 1. Asking for the state already in force returns early and spares the cost
// of adding everything again.
void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (layersCollide(a, b) == !ignore) return;
    if (ignore) {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    readdAll();  // existing pairs were let through under the old matrix
}

// Taking an object out drops its broadphase pairs, and putting it back runs PairFilter on it
// afresh. Parts of a body are skipped since they have no object of their own; the body brings them
// along.
void PhysicsWorld::readdAll() {
    touch();
    for (auto* c : colliders_)
        if (c->placed_ && !c->body_) {
            world_->removeCollisionObject(c->object_.get());
            world_->addCollisionObject(c->object_.get(), groupOf(c->builtLayer_), -1);
        }
    for (auto* b : bodies_) {
        world_->removeRigidBody(b->body_.get());
        world_->addRigidBody(b->body_.get(), bodyGroup(*b), -1);
    }
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider& c) {
    if (c.physics_) return;
    c.physics_ = this;
    // A new serial for each registration: a collider switched off and on again is a stranger to
    // the pairs and to the switched-off list of its earlier stay.
    c.serial_ = nextSerial_++;
    c.index_ = colliders_.size();
    colliders_.push_back(&c);
    c.gameObject().addPhysicsBelow(1);
    joinedSinceSync_ = true;
    place(c);
}

// Leaves Bullet first, while physics_ and body_ still tell where it is, then the pair sets and
// lists that hold a pointer to it. After this nothing in the world may refer to the collider, as
// its destructor ends up here too.
void PhysicsWorld::removeCollider(Collider& c) {
    if (c.physics_ != this) return;
    unplace(c);
    dropPairs(c.serial_);
    // The event lists being worked through hold their own copies of the pairs, which dropPairs()
    // cannot reach; live() checks this list instead.
    if (dispatching_) offDuringDispatch_.push_back(c.serial_);
    // The last collider fills the gap, so removal costs the same at any list length. The order of
    // colliders_ is not kept, and index_ has to follow each move.
    Collider* last = colliders_.back();
    colliders_[c.index_] = last;
    last->index_ = c.index_;
    colliders_.pop_back();
    c.gameObject().addPhysicsBelow(-1);
    std::erase(unplaced_, &c);
    if (c.reshapeNoted_) {
        std::erase(reshaped_, &c);
        c.reshapeNoted_ = false;
    }
    c.physics_ = nullptr;
    c.ownerBody_ = nullptr;
}

// Registers the body with an empty shape, settings and pose first, then lets replaceColliders()
// give it its real shape. The btRigidBody is made only once and reused when the component is
// enabled again.
void PhysicsWorld::addBody(RigidBody& b) {
    if (b.physics_) return;
    b.physics_ = this;
    b.index_ = bodies_.size();
    bodies_.push_back(&b);
    b.gameObject().addPhysicsBelow(1);
    if (!b.body_) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.empty_.get());
        b.body_ = std::make_unique<btRigidBody>(info);
        b.body_->setUserPointer(&b);
        b.body_->setUserIndex(kBodyObject);
        // Bodies never fall asleep, so they stay active in each step and a resting one reacts at
        // once when something changes around it.
        b.body_->forceActivationState(DISABLE_DEACTIVATION);
    }
    btRigidBody& rb = *b.body_;
    b.colliders_.clear();
    rb.setCollisionShape(b.empty_.get());
    b.appliedValid_ = false;
    applyBodySettings(b);
    placeBody(b);
    // Velocities held while the body was out of the world are handed over once and then cleared.
    // They come after applyBodySettings(), which zeroes the velocity of a kinematic body.
    rb.setLinearVelocity(toBt(b.pendingVelocity_));
    rb.setAngularVelocity(toBt(b.pendingAngularVelocity_));
    rb.clearForces();
    b.pendingVelocity_ = b.pendingAngularVelocity_ = glm::vec3(0.0f);
    // With no colliders yet the group is 0, so the body pairs with nothing for now. rebuildBody()
    // adds it again under its layer's group once the first part joins.
    world_->addRigidBody(&rb, bodyGroup(b), -1);
    // Its solid colliders join it; colliders below it now belong to it for pairing.
    replaceColliders(b.gameObject());
}

// Takes the body out and finds a new place for the colliders that counted on it. With dying set
// they are left alone, apart from the former parts, which are noted in case they outlive the body.
void PhysicsWorld::removeBody(RigidBody& b, bool dying) {
    if (b.physics_ != this) return;
    btRigidBody& rb = *b.body_;
    // A joint never holds a body that is out of the world; it binds again when both are back.
    for (auto* j : joints_)
        if (j->constraint_ &&
            (&j->constraint_->getRigidBodyA() == &rb || &j->constraint_->getRigidBodyB() == &rb))
            unbindJoint(*j);
    world_->removeRigidBody(&rb);
    touch();
    rb.setCollisionShape(b.empty_.get());
    b.compound_.reset();
    std::vector<Collider*> parts = std::move(b.colliders_);
    b.colliders_.clear();
    // The parts are let go by hand. unplace() would rebuild the body once for each part, though it
    // is leaving anyway.
    for (auto* c : parts) {
        c->body_ = nullptr;
        c->placed_ = false;
    }
    RigidBody* last = bodies_.back();
    bodies_[b.index_] = last;
    last->index_ = b.index_;
    bodies_.pop_back();
    b.gameObject().addPhysicsBelow(-1);
    b.physics_ = nullptr;
    b.pendingVelocity_ = b.pendingAngularVelocity_ =
        glm::vec3(0.0f);  // back at rest when re-enabled

    // When the object is going away its colliders follow at once; otherwise they stay as statics.
    for (auto* c : colliders_) {
        if (c->ownerBody_ != &b) continue;
        c->ownerBody_ = nullptr;
        if (dying) continue;
        unplace(*c);
        if (c->isActiveAndEnabled()) place(*c);
        noteUnplaced(*c);
    }
    if (!dying)
        for (auto* c : parts)
            if (!c->placed_ && c->isActiveAndEnabled()) place(*c);
    // Parts of a body freed on its own become statics at the next sync.
    for (auto* c : parts) noteUnplaced(*c);
}

void PhysicsWorld::noteUnplaced(Collider& c) {
    if (c.physics_ == this && !c.placed_ &&
        std::find(unplaced_.begin(), unplaced_.end(), &c) == unplaced_.end())
        unplaced_.push_back(&c);
}

void PhysicsWorld::noteReshaped(Collider& c) {
    if (c.physics_ != this || c.reshapeNoted_) return;
    c.reshapeNoted_ = true;
    reshaped_.push_back(&c);
}

// The step number tells sleepStill() when the collider may sleep again. One already in the list
// only gets a newer number, so there is at most one entry for unplace() to remove.
void PhysicsWorld::wakeForStep(Collider& c) {
    c.object_->forceActivationState(ACTIVE_TAG);
    c.awakeFor_ = stepCount_;
    if (!c.awakeNoted_) {
        c.awakeNoted_ = true;
        awakeForSteps_.push_back(&c);
    }
}

// Runs after stepCount_ has gone up. A collider woken at count 7 has been through that step once
// the count is 8, so it goes back to sleep; one with a number not yet passed stays awake.
void PhysicsWorld::sleepStill() {
    for (size_t i = 0; i < awakeForSteps_.size();) {
        Collider& c = *awakeForSteps_[i];
        if (c.awakeFor_ >= stepCount_) {
            ++i;
            continue;
        }
        c.object_->forceActivationState(ISLAND_SLEEPING);
        c.awakeNoted_ = false;
        // The last entry moves into the gap, so i stays put to look at it next. Order does not
        // matter here, as MovingWorld sorts what it visits.
        awakeForSteps_[i] = awakeForSteps_.back();
        awakeForSteps_.pop_back();
    }
}

void PhysicsWorld::replaceColliders(GameObject& object) {
    for (auto* c : object.getComponentsInChildren<Collider>(true)) {
        if (c->physics_ != this) continue;
        unplace(*c);
        place(*c);
    }
}

// Searches from the collider's own object up through its parents and takes the nearest body
// registered with this world. Disabled bodies are passed over, which lets colliders fall to an
// ancestor's body when the nearer one leaves.
RigidBody* PhysicsWorld::ownerBodyOf(const Collider& collider) const {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
        for (auto& component : o->components())
            if (auto* b = dynamic_cast<RigidBody*>(component.get()); b && b->physics_ == this)
                return b;
    return nullptr;
}

// ---------------------------------------------------------------- Bullet placement

void PhysicsWorld::place(Collider& c) {
    const Transform& t = c.transform();
    c.ownerBody_ = ownerBodyOf(c);
    c.builtShape_ = c.shapeSettings();
    c.builtCenter_ = c.center_;
    c.builtTrigger_ = c.isTrigger_;
    c.builtLayer_ = c.gameObject().layer();
    c.builtScale_ = t.lossyScale();
    c.syncedVersion_ = t.version();
    // The shape takes the scale without its sign while the center keeps it. At scale (-2, 1, 1)
    // with center (1, 0, 0), the shape is built for (2, 1, 1) and sits at (-2, 0, 0).
    c.shape_ = c.buildShape(glm::abs(c.builtScale_));
    RigidBody* owner = c.ownerBody_;
    // Only a solid collider on the body's own object becomes part of it. Triggers and colliders on
    // child objects get their own static object, and ownerBody_ ties them to the body for pairing
    // and velocity.
    if (!c.builtTrigger_ && owner && &owner->gameObject() == &c.gameObject()) {
        c.body_ = owner;
        owner->colliders_.push_back(&c);
        c.placed_ = true;
        rebuildBody(*owner);
    } else {
        addObject(c);
    }
}

void PhysicsWorld::addObject(Collider& c) {
    if (!c.object_) {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setUserPointer(&c);
        c.object_->setUserIndex(kColliderObject);
    }
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // The flags are written anew each time because the object is reused and the collider may have
    // switched between trigger and solid.
    if (c.builtTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setWorldTransform(poseOf(c, c.builtCenter_ * c.builtScale_));
    // Statics sleep: no AABB refresh unless moved. Each is woken for the step after it is placed
    // or moved, or Bullet would skip its pairs with other sleeping statics (a pickup zone riding
    // a runner meeting a coin); while neither side moves, a pair keeps its last overlap.
    o.forceActivationState(ISLAND_SLEEPING);
    world_->addCollisionObject(&o, groupOf(c.builtLayer_), -1);
    touch();
    c.placed_ = true;
    wakeForStep(c);
}

void PhysicsWorld::unplace(Collider& c) {
    if (!c.placed_) return;
    c.placed_ = false;
    touch();
    // awakeForSteps_ feeds the step with the Bullet objects of its colliders, so one that has left
    // the world must not stay listed.
    if (c.awakeNoted_) {
        std::erase(awakeForSteps_, &c);
        c.awakeNoted_ = false;
    }
    if (RigidBody* b = c.body_) {
        // The part has to be off the list before the rebuild, which makes the shape from whatever
        // is listed.
        std::erase(b->colliders_, &c);
        c.body_ = nullptr;
        rebuildBody(*b);
    } else {
        world_->removeCollisionObject(c.object_.get());
    }
}

// A body has a single group for all its parts, taken from the first collider. Group 0 marks a body
// without parts, which PairFilter turns away.
int PhysicsWorld::bodyGroup(const RigidBody& b) {
    return b.colliders_.empty() ? 0 : groupOf(b.colliders_.front()->builtLayer_);
}

// Makes the body's shape from its current parts. The body is out of the world while the shape
// changes, so that the add at the end files it under the right group and with fresh pairs. A body
// that was not in the world is left outside for its caller to add.
void PhysicsWorld::rebuildBody(RigidBody& b) {
    btRigidBody& rb = *b.body_;
    const bool wasIn = rb.isInWorld();
    touch();
    if (wasIn) world_->removeRigidBody(&rb);
    // The old compound lives until the end of this method, because the body points at it until
    // setCollisionShape() below.
    std::unique_ptr<btCompoundShape> old = std::move(b.compound_);
    btCollisionShape* shape = b.empty_.get();
    // A lone collider at the origin needs no compound. In the other cases the children are added
    // in the order of colliders_, and colliderAt() relies on this to turn a child number into a
    // collider.
    if (b.colliders_.size() == 1 && b.colliders_.front()->builtCenter_ == glm::vec3(0.0f)) {
        shape = b.colliders_.front()->shape_.get();
    } else if (!b.colliders_.empty()) {
        b.compound_ = std::make_unique<btCompoundShape>();
        for (auto* c : b.colliders_) {
            // Parts sit on the body's own object, so they share its rotation and need only an
            // offset: center (0, 1, 0) at scale 2 gives (0, 2, 0).
            const btTransform local(btQuaternion::getIdentity(),
                                    toBt(c->builtCenter_ * c->builtScale_));
            b.compound_->addChildShape(local, c->shape_.get());
        }
        shape = b.compound_.get();
    }
    rb.setCollisionShape(shape);
    b.appliedValid_ = false;  // the inertia follows the shape
    applyBodySettings(b);
    if (wasIn) world_->addRigidBody(&rb, bodyGroup(b), -1);
}

// Brings Bullet in line with wanted() and returns at once when nothing differs, so it can run for
// each body at every sync. Clearing appliedValid_ forces a full pass, which a new shape needs
// because the inertia depends on it.
void PhysicsWorld::applyBodySettings(RigidBody& b) {
    const RigidBody::Applied want = b.wanted();
    if (b.appliedValid_ && want == b.applied_) return;
    btRigidBody& rb = *b.body_;
    // Bullet sorts bodies into static, kinematic and dynamic when they are added.
    const bool readd =
        rb.isInWorld() && (!b.appliedValid_ || want.isKinematic != b.applied_.isKinematic);
    if (readd) world_->removeRigidBody(&rb);
    touch();

    // Both kind flags are cleared first, or a body going from kinematic to dynamic would keep its
    // old one.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (want.isKinematic) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        rb.getCollisionShape()->calculateLocalInertia(want.mass, inertia);
        rb.setMassProps(want.mass, inertia);
    }
    rb.setCollisionFlags(flags);  // after setMassProps, which sets the static flag for mass 0

    if (want.useGravity)
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Comes after setMassProps() because Bullet stores gravity as a force, worked out from the
    // mass set at that moment.
    rb.setGravity(want.useGravity ? toBt(gravity_) : btVector3(0, 0, 0));

    const btVector3 free(want.freezeX ? 0.0f : 1.0f, want.freezeY ? 0.0f : 1.0f,
                         want.freezeZ ? 0.0f : 1.0f);
    rb.setAngularFactor(free);
    // The factor only holds back later changes of spin, so the spin the body already has about a
    // frozen axis is removed here.
    rb.setAngularVelocity(rb.getAngularVelocity() * free);
    // Drag as a rate per second: v *= e^(-drag t); Bullet's damping is 1 - e^(-drag).
    rb.setDamping(1.0f - std::exp(-want.drag), 1.0f - std::exp(-want.angularDrag));
    rb.setFriction(want.friction);
    rb.updateInertiaTensor();
    b.applied_ = want;
    b.appliedValid_ = true;
    if (readd) world_->addRigidBody(&rb, bodyGroup(b), -1);
}

// Puts the body where its object stands. Both poses are set, so the move is a jump: Bullet finds
// no distance between them to derive a kinematic body's velocity from. A dynamic body keeps the
// velocity it had.
void PhysicsWorld::placeBody(RigidBody& b) {
    const Transform& t = b.transform();
    const btTransform pose(toBt(t.rotation()), toBt(t.position()));
    btRigidBody& rb = *b.body_;
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    touch();
    if (rb.isInWorld()) world_->updateSingleAabb(&rb);
    b.syncedVersion_ = t.version();
}

void PhysicsWorld::objectMoved(GameObject& object) { moved_.push_back(&object); }

// moved_ holds plain pointers, so a freed object must be off the list before the next sync walks
// it.
void PhysicsWorld::objectFreed(GameObject& object) { std::erase(moved_, &object); }

void PhysicsWorld::syncMoved(GameObject& object) {
    for (auto& component : object.components())
        if (Collider* c = component->asCollider(); c && c->physics_ == this) syncMoved(*c);
    // The count kept by addPhysicsBelow() lets the walk skip branches that hold no registered
    // collider or body.
    for (auto& child : object.children())
        if (child->physicsBelow()) syncMoved(*child);
}

void PhysicsWorld::syncMoved(Collider& c) {
    if (!c.placed_) return;
    // Bullet takes the group only when an object is added, so a new layer means placing the
    // collider again. The version check is then skipped, as place() reads the pose anyway.
    bool dirty = c.gameObject().layer() != c.builtLayer_;
    const uint64_t version = c.transform().version();
    if (!dirty && version != c.syncedVersion_) {
        c.syncedVersion_ = version;
        // A reparent can hand it to another body; a scale change needs a new shape.
        if (c.transform().lossyScale() != c.builtScale_ || ownerBodyOf(c) != c.ownerBody_) {
            dirty = true;
        } else if (!c.body_) {
            c.object_->setWorldTransform(poseOf(c, c.builtCenter_ * c.builtScale_));
            world_->updateSingleAabb(c.object_.get());
            touch();
            wakeForStep(c);
        }
    }
    if (dirty) {
        unplace(c);
        place(c);
    }
}

// The order matters. Colliders settle first since they decide the shapes of the bodies, then body
// settings and poses follow, and joints come last because they need both of their bodies
// registered. A second call with no changes in between finds empty lists and equal versions.
void PhysicsWorld::syncTransforms() {
    touch();
    joinedSinceSync_ = false;
    for (size_t i = 0; i < unplaced_.size();) {
        Collider& c = *unplaced_[i];
        if (!c.placed_ && c.isActiveAndEnabled()) place(c);
        if (c.placed_) {
            // The last entry takes this slot and is looked at next. A collider that is still
            // inactive stays listed and is tried again at the next sync.
            unplaced_[i] = unplaced_.back();
            unplaced_.pop_back();
        } else {
            ++i;
        }
    }
    // Shapes: only the colliders whose setters reported a change.
    for (Collider* c : reshaped_) {
        c->reshapeNoted_ = false;
        // A value changed and set back before the sync matches the snapshot and costs no rebuild.
        if (c->placed_ && (c->shapeSettings() != c->builtShape_ || c->center_ != c->builtCenter_ ||
                           c->isTrigger_ != c->builtTrigger_)) {
            unplace(*c);
            place(*c);
        }
    }
    reshaped_.clear();
    // Poses, scales, parents and layers: only below the objects that reported a change.
    for (size_t i = 0; i < moved_.size(); ++i) {
        GameObject& object = *moved_[i];
        object.clearMoveMark();
        syncMoved(object);
    }
    moved_.clear();
    for (auto* b : bodies_) {
        applyBodySettings(*b);
        // Catches moves made through the scene graph. Poses written by fixedStep() record their
        // version there and do not come back as moves.
        if (b->transform().version() != b->syncedVersion_) placeBody(*b);
    }
    bindJoints();
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::addJoint(Joint& j) {
    if (j.physics_) return;
    j.physics_ = this;
    joints_.push_back(&j);
}

void PhysicsWorld::removeJoint(Joint& j) {
    if (j.physics_ != this) return;
    unbindJoint(j);
    std::erase(joints_, &j);
    j.physics_ = nullptr;
}

void PhysicsWorld::unbindJoint(Joint& j) {
    if (!j.constraint_) return;
    // The world keeps a plain pointer to the constraint, so it has to be taken out before it is
    // freed.
    world_->removeConstraint(j.constraint_.get());
    j.constraint_.reset();
}

// Runs at each sync and picks up joints without a constraint, so a joint that lost one when a body
// left is bound again after the body returns. Limits and axes are read only here; changing them on
// a bound joint has no effect until it is bound anew.
void PhysicsWorld::bindJoints() {
    for (auto* j : joints_) {
        if (j->constraint_ || !j->measured_) continue;
        RigidBody* own = j->ownBody();
        RigidBody* other = j->otherBody();
        if (!own || !other || own == other || own->physics_ != this || other->physics_ != this)
            continue;
        // Bullet twists a cone about the frame's x axis and turns a hinge about its z axis.
        const glm::vec3 along =
            j->kind == Joint::Kind::Hinge ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        // An axis too short to normalize falls back to Bullet's own, which makes toAxis the
        // identity.
        const glm::vec3 axis = glm::length(j->axis) > 1e-6f ? glm::normalize(j->axis) : along;
        // Turns Bullet's axis onto the joint's. For a cone twist with the default axis (0, -1, 0)
        // that is a turn of -90 degrees about Z.
        const glm::quat toAxis = glm::rotation(along, axis);
        const btTransform frameA(toBt(toAxis), toBt(j->anchor));
        // restRelative_ carries the same axes into the connected part's frame, so the two frames
        // coincide in the rest pose and angles count from there.
        const btTransform frameB(toBt(j->restRelative_ * toAxis), toBt(j->connectedAnchor_));
        btRigidBody& a = *own->body_;
        btRigidBody& b = *other->body_;
        if (j->kind == Joint::Kind::Hinge) {
            auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB, true);
            hinge->setLimit(glm::radians(j->lowerLimit), glm::radians(j->upperLimit), 0.9f, 0.6f);
            j->constraint_ = std::move(hinge);
        } else {
            auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
            const float swing = glm::radians(j->swingLimit);
            // Equal swing about both side axes makes the cone round.
            cone->setLimit(swing, swing, glm::radians(j->twistLimit));
            j->constraint_ = std::move(cone);
        }
        // Linked parts overlap at the joint; they must not push each other apart.
        world_->addConstraint(j->constraint_.get(), true);
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::fixedStep(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    syncTransforms();
    // The solver changes velocities when bodies hit, so the speed before impact is saved now for
    // the collision events.
    for (auto* b : bodies_) b->preStepVelocity_ = toGlm(b->body_->getLinearVelocity());

    // One step of exactly dt: no substeps, no interpolation.
    world_->wokenStatics.clear();
    for (Collider* c : awakeForSteps_) world_->wokenStatics.push_back(c->object_.get());
    world_->stepSimulation(dt, 0, dt);
    // These are plain pointers, and a handler further down may free the colliders that own them.
    world_->wokenStatics.clear();
    ++stepCount_;
    touch();
    sleepStill();  // this step saw them where they are now
    balanceRestingTree();

    for (auto* b : bodies_) {
        btRigidBody& rb = *b->body_;
        // Static and kinematic bodies are driven by the scene, so their poses are not written
        // back.
        if (rb.isStaticOrKinematicObject()) continue;
        const btTransform& pose = rb.getWorldTransform();
        Transform& t = b->transform();
        t.setPosition(toGlm(pose.getOrigin()));
        t.setRotation(toGlm(pose.getRotation()));
        // Setting the pose raised the version. Recording it for the body and its parts keeps the
        // next sync from taking the simulation's own move for a change made by the scene.
        b->syncedVersion_ = t.version();
        for (auto* c : b->colliders_) c->syncedVersion_ = b->syncedVersion_;
    }

    collectPairs(scratchTriggers_, scratchContacts_);
    // Kept between steps so a step allocates nothing once the vectors have grown.
    std::vector<Pair>& enters = scratchEnters_;
    std::vector<Pair>& exits = scratchExits_;
    std::vector<Contact>& starts = scratchStarts_;
    enters.clear();
    exits.clear();
    starts.clear();
    // Both lists are sorted, as set_difference needs. If the last step had pairs 1-2 and 2-3 and
    // this one has 2-3 and 3-4, then 3-4 enters and 1-2 exits.
    std::set_difference(scratchTriggers_.begin(), scratchTriggers_.end(), triggerPairs_.begin(),
                        triggerPairs_.end(), std::back_inserter(enters));
    std::set_difference(triggerPairs_.begin(), triggerPairs_.end(), scratchTriggers_.begin(),
                        scratchTriggers_.end(), std::back_inserter(exits));
    // Solid contacts are reported only when they start, so there is no matching list of ended
    // ones.
    for (const Contact& c : scratchContacts_)
        if (!std::binary_search(contactPairs_.begin(), contactPairs_.end(), c.pair))
            starts.push_back(c);
    std::swap(triggerPairs_, scratchTriggers_);
    contactPairs_.clear();
    for (const Contact& c : scratchContacts_) contactPairs_.push_back(c.pair);

    // The new sets are in place first: handlers that switch colliders off drop pairs from them.
    if (!enters.empty() || !exits.empty() || !starts.empty()) dispatch(enters, exits, starts);
}

// Outside a dispatch there is nothing to cut. During one, the flag is looked at before each
// handler call, so the events still waiting are dropped.
void PhysicsWorld::sceneSwitched() {
    if (dispatching_) dispatchCut_ = true;
}

// The user index tells what type the user pointer has, so it is checked before the cast. The part
// number counts only for a compound; a body with a single plain shape ignores it.
Collider* PhysicsWorld::colliderAt(const btCollisionObject& object, int part) {
    if (object.getUserIndex() == kColliderObject)
        return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != kBodyObject) return nullptr;
    const auto& b = *static_cast<const RigidBody*>(object.getUserPointer());
    if (b.colliders_.empty()) return nullptr;
    if (!b.compound_) return b.colliders_.front();
    if (part < 0 || part >= static_cast<int>(b.colliders_.size())) return nullptr;
    return b.colliders_[part];
}

bool PhysicsWorld::needsPair(const btCollisionObject& x, const btCollisionObject& y) const {
    struct Side {
        const RigidBody* owner = nullptr;
        bool trigger = false;
        bool dynamic = false;
    };
    auto side = [](const btCollisionObject& o) {
        Side s;
        if (o.getUserIndex() == kColliderObject) {
            const auto& c = *static_cast<const Collider*>(o.getUserPointer());
            s.owner = c.ownerBody_;
            s.trigger = c.builtTrigger_;
        } else {
            s.owner = static_cast<const RigidBody*>(o.getUserPointer());
            s.dynamic = !o.isStaticOrKinematicObject();
        }
        return s;
    };
    const Side a = side(x), b = side(y);
    if (a.owner && a.owner == b.owner) return false;  // parts of one body never touch each other
    // An overlap counts only if a body owns at least one side: a runner's trigger meets a coin,
    // but a static zone and a wall never pair.
    if (a.trigger || b.trigger) return a.owner || b.owner;
    // Two solids need a simulated body between them, so kinematic against static makes no pair. A
    // solid collider on a child object counts as static here even below a dynamic body.
    return a.dynamic || b.dynamic;
}

void PhysicsWorld::collectPairs(std::vector<Pair>& triggers, std::vector<Contact>& contacts) const {
    triggers.clear();
    contacts.clear();
    // The lower serial goes first, so the same two colliders give an equal pair whichever way
    // round Bullet lists them.
    auto makePair = [](Collider* x, Collider* y) {
        return x->serial_ < y->serial_ ? Pair{x->serial_, y->serial_, x, y}
                                       : Pair{y->serial_, x->serial_, y, x};
    };
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
        const int points = m.getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& o0 = *m.getBody0();
        const btCollisionObject& o1 = *m.getBody1();
        const bool trigger = ((o0.getCollisionFlags() | o1.getCollisionFlags()) &
                              btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            const float distance = p.getDistance();
            // Near misses keep points of positive distance in the manifold.
            if (trigger ? distance >= 0.0f : distance >= kContactSlop) continue;
            Collider* c0 = colliderAt(o0, p.m_index0);
            Collider* c1 = colliderAt(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const Pair pair = makePair(c0, c1);
            if (trigger) {
                triggers.push_back(pair);
                continue;
            }
            // Bullet's normal points from body 1 towards body 0.
            const glm::vec3 normal = toGlm(p.m_normalWorldOnB);
            contacts.push_back(
                {pair, 0.5f * (toGlm(p.getPositionWorldOnA()) + toGlm(p.getPositionWorldOnB())),
                 pair.a == c0 ? normal : -normal, distance});
        }
    }
    std::sort(triggers.begin(), triggers.end());
    triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());
    // The deepest point stands for the pair.
    std::sort(contacts.begin(), contacts.end(), [](const Contact& x, const Contact& y) {
        // Within a pair the smallest distance comes first and unique() keeps the first: of -0.02
        // and -0.05, the point at -0.05 stays.
        return x.pair == y.pair ? x.distance < y.distance : x.pair < y.pair;
    });
    contacts.erase(std::unique(contacts.begin(), contacts.end(),
                               [](const Contact& x, const Contact& y) { return x.pair == y.pair; }),
                   contacts.end());
}

// Forgetting the pairs means no exit is sent for a collider that left. It also takes out the plain
// collider pointers the pairs hold, which may soon be freed.
void PhysicsWorld::dropPairs(uint64_t serial) {
    auto holds = [serial](const Pair& p) { return p.first == serial || p.second == serial; };
    std::erase_if(triggerPairs_, holds);
    std::erase_if(contactPairs_, holds);
}

// Bullet files each resting collider into its tree of still objects one at a time, beside its
// nearest neighbour: a track laid out piece after piece becomes a chain some sixty deep that
// every ground ray and every moving body walks. Once a batch has settled there (a scene or a
// level loaded), the tree is built again balanced.
void PhysicsWorld::balanceRestingTree() {
    btDbvt& resting = broadphase_->m_sets[1];
    // Counts the change since the last rebuild in either direction, so small changes add up and
    // unloading a level counts like loading one.
    if (std::abs(resting.m_leaves - balancedLeaves_) < kRebalanceAfter) return;
    resting.optimizeTopDown(kRebalanceBottomUp);
    balancedLeaves_ = resting.m_leaves;
}

// ---------------------------------------------------------------- events

bool PhysicsWorld::live(const Pair& pair) const {
    for (uint64_t serial : offDuringDispatch_)
        if (serial == pair.first || serial == pair.second) return false;
    return !pair.a->gameObject().isDestroyed() && !pair.b->gameObject().isDestroyed();
}

// Gives the linear velocity saved before the step; spin is not included. A collider on a child
// object uses the velocity of the body that owns it, and one without a body counts as still.
glm::vec3 PhysicsWorld::velocityOf(const Collider& collider) const {
    if (collider.body_) return collider.body_->preStepVelocity_;
    if (collider.ownerBody_) return collider.ownerBody_->preStepVelocity_;
    return glm::vec3(0.0f);
}

// Sends enters, then exits, then new contacts, each to the components of both objects. The lists
// belong to the caller and are not touched by handlers; colliders switched off on the way are
// noted by removeCollider() while dispatching_ is set.
void PhysicsWorld::dispatch(const std::vector<Pair>& enters, const std::vector<Pair>& exits,
                            const std::vector<Contact>& contacts) {
    dispatching_ = true;
    dispatchCut_ = false;
    offDuringDispatch_.clear();
    // Handlers may add or switch off components: call over copies, skip what is off by then.
    std::vector<Component*> first, second;
    auto snapshot = [](const Pair& pair, std::vector<Component*>& a, std::vector<Component*>& b) {
        a.clear();
        b.clear();
        for (auto& c : pair.a->gameObject().components()) a.push_back(c.get());
        for (auto& c : pair.b->gameObject().components()) b.push_back(c.get());
    };
    auto deliver = [this](const std::vector<Component*>& components, auto&& call) {
        for (Component* c : components) {
            if (dispatchCut_) return;
            if (c->isActiveAndEnabled()) call(*c);
        }
    };
    for (const Pair& p : enters) {
        if (dispatchCut_) break;
        if (!live(p)) continue;
        snapshot(p, first, second);
        deliver(first, [&](Component& c) { c.onTriggerEnter(*p.b); });
        deliver(second, [&](Component& c) { c.onTriggerEnter(*p.a); });
    }
    for (const Pair& p : exits) {
        if (dispatchCut_) break;
        if (!live(p)) continue;
        snapshot(p, first, second);
        deliver(first, [&](Component& c) { c.onTriggerExit(*p.b); });
        deliver(second, [&](Component& c) { c.onTriggerExit(*p.a); });
    }
    for (const Contact& contact : contacts) {
        const Pair& p = contact.pair;
        if (dispatchCut_) break;
        if (!live(p)) continue;
        snapshot(p, first, second);
        const glm::vec3 va = velocityOf(*p.a), vb = velocityOf(*p.b);
        // Each side gets its own view. If a moves at (0, 0, 8) and b stands still, a is told (0,
        // 0, -8) and b is told (0, 0, 8), with opposite normals.
        const Collision forA{p.b, &p.b->gameObject(), contact.point, contact.normal, vb - va};
        const Collision forB{p.a, &p.a->gameObject(), contact.point, -contact.normal, va - vb};
        deliver(first, [&](Component& c) { c.onCollisionEnter(forA); });
        deliver(second, [&](Component& c) { c.onCollisionEnter(forB); });
    }
    dispatching_ = false;
    offDuringDispatch_.clear();
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit, bool hitTriggers) {
    const float length = glm::length(direction);
    if (!(length > 1e-8f) || !(maxDistance > 0.0f) || layerMask == 0) return false;
    // Rays see poses as of the last step; a collider that joined since (fields set right after
    // addComponent) is brought up to date first. syncTransforms() does the rest on demand.
    if (joinedSinceSync_) syncTransforms();
    // The cap keeps the end point finite when the caller passes an infinite distance.
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction / length * reach);
    RayCallback callback(from, to, layerMask, hitTriggers);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    Collider* collider = colliderAt(*callback.m_collisionObject, callback.part);
    if (!collider) return false;
    hit.point = toGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(callback.m_hitNormalWorld));
    // The fraction is of the capped ray, so it is scaled by reach: 0.25 on a ray of 10 gives 2.5.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.collider = collider;
    return true;
}

}  // namespace engine
