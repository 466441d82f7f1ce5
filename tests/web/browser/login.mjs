// A browser logs in to the web interface: with a wrong password, with the
// right one, and by the one-time token; each way ends on the wizard's page.
//   BASE_URL, PASSWORD, TOKEN, CURRENT_PAGE from the environment.
import { check, finish, launchBrowser, openPage, snapshot } from './browser.mjs';

const base = process.env.BASE_URL;
const browser = await launchBrowser();
try {
    const { context, page } = await openPage(browser);
    await page.goto(base);
    check(await page.isVisible('input[name="login"]'), 'the first visit shows the login form');
    await snapshot(page, 'login');
    check(await page.inputValue('input[name="login"]') === 'root', 'the running account is filled in');
    check(await page.locator('option[value="en_US"][selected]').count() === 1, 'English is the selected language');
    const stylesheetLoaded = await page.evaluate(() => getComputedStyle(document.body).backgroundImage);
    check(stylesheetLoaded.includes('top_login_bg.gif'), 'the style sheet is applied');

    await page.fill('input[name="password"]', 'wrong password');
    await Promise.all([page.waitForNavigation(), page.click('#submitter')]);
    check(await page.isVisible('.msg-error'), 'the first wrong password shows the error');
    check((await page.innerText('.msg-error')).startsWith('Unable to log you in.'), 'the error is in English');
    check(await page.inputValue('input[name="password"]') === '', 'the password field is empty again');

    await page.fill('input[name="password"]', process.env.PASSWORD);
    await page.click('#submitter');
    await page.waitForURL(`**${process.env.CURRENT_PAGE}`);
    check(new URL(page.url()).pathname === process.env.CURRENT_PAGE, 'the right password reaches the page');
    const cookies = await context.cookies();
    const session = cookies.find((cookie) => cookie.name === 'sessionID');
    check(session && session.httpOnly && session.sameSite === 'Strict', 'the session cookie is HttpOnly and SameSite=Strict');
    check(!(await page.evaluate(() => document.cookie)).includes('sessionID'), 'scripts cannot read the session cookie');
    await page.goto(base);
    check(new URL(page.url()).pathname === process.env.CURRENT_PAGE, 'the root sends a logged-in browser to the page');
    check(page.problems.length === 0, `no script error on the login pages ${page.problems.join('; ')}`);

    const other = await openPage(browser);
    await other.page.goto(`${base}?secret=${process.env.TOKEN}`);
    check(new URL(other.page.url()).pathname === process.env.CURRENT_PAGE, 'the token logs a browser in');
    await page.goto(base);
    check(await page.isVisible('input[name="login"]'), 'the first browser is logged out by the token login');

    const third = await openPage(browser);
    await third.page.goto(`${base}?secret=${process.env.TOKEN}`);
    check(await third.page.isVisible('input[name="login"]'), 'the token works once');
} finally {
    await browser.close();
}
finish();
